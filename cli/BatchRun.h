#pragma once

#include "cli/CliArguments.h"

#include <cstdio>

// quotera-cli --batch: every order of a list quoted as a single run quotes one parcel, several
// at once, with every enabled module loaded once for the whole list. Rows are read as they are
// needed and each order is written as soon as it and every order before it are complete, so a
// list of any length passes through in bounded memory. Ctrl+C writes the orders already
// quoted, names the others and ends.
class BatchRun
{
public:
    // The exit status of CliRun: 0 every order quoted, 1 no quote came, 2 the list cannot be
    // used (no header, a needed column missing, not readable), 3 the output cannot be written,
    // 4 some rows were unreadable or got no quote, 130 interrupted.
    static int run(const CliArguments& arguments, std::FILE* out, std::FILE* err);
};
