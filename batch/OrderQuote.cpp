/*
 * Runs one rate query into a fresh results table and polls every 20 ms, so a stop request cancels
 * the run. It then returns the outcomes and the rows arranged with their reporting modules'
 * titles. cheapest keeps the single lowest-total row.
 */
#include "batch/OrderQuote.h"

#include "batch/ReportingModules.h"
#include "batch/RowOrder.h"
#include "export/QuoteFields.h"
#include "query/QueryRun.h"
#include "query/ResultsTable.h"

#include <optional>

namespace {

// Short enough that a Ctrl+C reaches the modules at once, long enough to cost nothing.
constexpr int kStopCheckMs = 20;

} // namespace

OrderQuote::Result OrderQuote::run(const RateQuery& request, RowSortKey sortKey,
                                   const std::atomic<bool>& stop)
{
    Result result;
    // When stop is already set, no query is started at all.
    if (stop) {
        result.stopped = true;
        return result;
    }
    ResultsTable table;
    const ReportingModules reporting(table);
    QueryRun run(table);
    // If the query does not start, nothing is waited for, but the outcomes and rows are still
    // collected.
    if (run.start(request) == QueryRun::StartResult::Started) {
        while (!run.waitForFinished(kStopCheckMs)) {
            if (stop)
                run.cancel();
        }
    }
    result.stopped = run.isCancelled();
    result.outcomes = run.outcomes();
    result.rows = RowOrder::arranged(table.snapshot(), reporting.titles(), sortKey);
    return result;
}

std::vector<ResultRow> OrderQuote::cheapest(const std::vector<ResultRow>& rows)
{
    const ResultRow* lowest = nullptr;
    std::optional<double> lowestTotal;
    for (const ResultRow& row : rows) {
        const std::optional<double> total = QuoteFields::fromRow(row).total;
        // The first row is taken even without a total, then replaced by the first row with a
        // total, and then by any lower total: with totals none, 12 and 9, the row with 9 is kept.
        if (!lowest || (total && (!lowestTotal || *total < *lowestTotal))) {
            lowest = &row;
            lowestTotal = total;
        }
    }
    if (!lowest)
        return {};
    return {*lowest};
}
