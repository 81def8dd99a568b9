/*
 * Builds the status-line text of a copy: what() gives the prefix naming what was taken, empty for
 * the table, and noun() picks the singular or plural word for the kind; of() chooses among the
 * wordings for no rows, one row, all rows and a selection.
 */
#include "export/CopySummary.h"

#include <algorithm>

namespace {

QString what(CopySummary::Kind kind)
{
    switch (kind) {
    case CopySummary::Kind::Links:
        return QStringLiteral("the links of ");
    case CopySummary::Kind::Script:
        return QStringLiteral("the web-shop script with ");
    case CopySummary::Kind::Table:
        break;
    }
    // The table gets no prefix, so its summary reads "Copied all 11 rows".
    return QString();
}

QString noun(CopySummary::Kind kind, qsizetype count)
{
    const bool one = count == 1;
    if (kind == CopySummary::Kind::Script)
        return one ? QStringLiteral("service") : QStringLiteral("services");
    return one ? QStringLiteral("row") : QStringLiteral("rows");
}

} // namespace

QString CopySummary::of(Kind kind, const std::vector<ResultRow>& rows)
{
    const auto total = static_cast<qsizetype>(rows.size());
    if (total == 0)
        return kind == Kind::Table
                   ? QStringLiteral("Copied the column titles only: there are "
                                    "no quotes")
                   : QStringLiteral("Copied %1no quotes: there are none").arg(what(kind));
    const auto selected = static_cast<qsizetype>(
        std::count_if(rows.begin(), rows.end(), [](const ResultRow& row) { return row.selected; }));
    // With nothing selected, a single row is "the one row" rather than "all 1 rows".
    if (selected == 0 && total == 1)
        return QStringLiteral("Copied %1the one %2").arg(what(kind), noun(kind, total));
    if (selected == 0)
        return QStringLiteral("Copied %1all %2 %3")
            .arg(what(kind))
            .arg(total)
            .arg(noun(kind, total));
    // Each chained arg fills the lowest placeholder left, so the calls follow %1 to %4: Links with
    // 1 of 11 selected gives "Copied the links of 1 selected row of 11", the noun following the
    // selected count.
    return QStringLiteral("Copied %1%2 selected %3 of %4")
        .arg(what(kind))
        .arg(selected)
        .arg(noun(kind, selected))
        .arg(total);
}
