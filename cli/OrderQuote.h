#pragma once

#include "cli/CliArguments.h"
#include "query/ModuleOutcome.h"
#include "query/ResultRow.h"
#include <quotera/rate_query.h>

#include <atomic>
#include <vector>

// One parcel of an order list asked of every enabled module, as a single run asks them, on the
// calling thread until the run is over.
class OrderQuote
{
public:
    struct Result
    {
        std::vector<ResultRow> rows; // in the single run's order, or sorted by the key
        std::vector<ModuleOutcome> outcomes;
        bool stopped = false; // the run was cancelled before it ended: its rows are not whole
    };

    // Cancels the run as soon as stop is seen set.
    static Result run(const RateQuery& request, CliArguments::SortKey sortKey,
                      const std::atomic<bool>& stop);

    // The row of lowest total, the first of them on a tie; rows whose total is not a number
    // count only when no other has one. Empty for no rows.
    static std::vector<ResultRow> cheapest(const std::vector<ResultRow>& rows);
};
