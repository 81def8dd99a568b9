#pragma once

#include "batch/RowSortKey.h"

// How a list is quoted, whichever front end asks.
struct BatchOptions
{
    // The most jobs a list takes: every order runs up to four modules at once.
    static constexpr int kMaxJobs = 32;

    RowSortKey sortKey = RowSortKey::None;
    bool cheapest = false; // only the lowest total of each order
    bool verbose = false;  // each entry also tells what every module did
    int jobs = 2;          // orders quoted at once
};
