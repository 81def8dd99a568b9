/*
 * Puts a run's rows into a fixed order. Each row is paired with its module's title and, for the
 * total and ship columns, its parsed amount. The pairs are sorted stably by title, then stably by
 * the key column, and the rows are copied out in that order.
 */
#include "batch/RowOrder.h"

#include "export/QuoteFields.h"
#include "query/ResultsTable.h"

#include <algorithm>
#include <optional>

namespace {

struct Placed
{
    const ResultRow* row = nullptr;
    QString moduleTitle;
    std::optional<double> amount; // of the sort column, when it holds amounts
};

int columnOf(RowSortKey sortKey)
{
    switch (sortKey) {
    case RowSortKey::Total:
        return ResultRow::TotalColumn;
    case RowSortKey::Ship:
        return ResultRow::ShipColumn;
    case RowSortKey::Service:
        return ResultRow::ServiceColumn;
    case RowSortKey::Time:
        return ResultRow::TimeColumn;
    case RowSortKey::None:
        break;
    }
    // None, or any key not listed, gives -1, which arranged reads as "no column sort".
    return -1;
}

std::optional<double> amountIn(const ResultRow& row, int column)
{
    const QuoteFields fields = QuoteFields::fromRow(row);
    if (column == ResultRow::TotalColumn)
        return fields.total;
    if (column == ResultRow::ShipColumn)
        return fields.ship;
    // Only the total and ship columns are read as amounts; any other column gets nothing.
    return std::nullopt;
}

bool titleBefore(const Placed& left, const Placed& right)
{
    const int folded = left.moduleTitle.compare(right.moduleTitle, Qt::CaseInsensitive);
    // Titles that differ only in case, such as "abc" and "ABC", fall back to a case-sensitive
    // compare, so their order does not depend on arrival.
    return folded != 0 ? folded < 0 : left.moduleTitle < right.moduleTitle;
}

bool amountBefore(const Placed& left, const Placed& right)
{
    // A row without an amount goes after any row with one. Two such rows compare equal, so they
    // keep their title order.
    if (!left.amount || !right.amount)
        return left.amount.has_value() && !right.amount.has_value();
    return *left.amount < *right.amount;
}

} // namespace

std::vector<ResultRow> RowOrder::arranged(const std::vector<ResultRow>& rows,
                                          const std::vector<QString>& moduleTitles,
                                          RowSortKey sortKey)
{
    const int column = columnOf(sortKey);
    const bool byAmount = column == ResultRow::TotalColumn || column == ResultRow::ShipColumn;
    std::vector<Placed> placed;
    placed.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row beyond moduleTitles gets an empty title, which sorts before every other title.
        const QString title = i < moduleTitles.size() ? moduleTitles[i] : QString();
        placed.push_back({&rows[i], title, byAmount ? amountIn(rows[i], column) : std::nullopt});
    }

    // The title sort must run first. The stable key sort then leaves rows with equal keys in title
    // order and, within one title, in the order the module reported them.
    std::stable_sort(placed.begin(), placed.end(), titleBefore);
    if (byAmount) {
        std::stable_sort(placed.begin(), placed.end(), amountBefore);
    } else if (column >= 0) {
        std::stable_sort(placed.begin(), placed.end(), [column](const Placed& l, const Placed& r) {
            return ResultsTable::compareCells(column, l.row->cells[column], r.row->cells[column]) <
                   0;
        });
    }

    std::vector<ResultRow> ordered;
    ordered.reserve(placed.size());
    for (const Placed& entry : placed)
        ordered.push_back(*entry.row);
    return ordered;
}
