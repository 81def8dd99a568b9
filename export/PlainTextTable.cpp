/*
 * Column widths are measured once over the title row and all given rows, and every line is then
 * padded to those same widths. This keeps the columns aligned down the whole table.
 */
#include "export/PlainTextTable.h"

#include "query/ResultsTable.h"
#include "record/CarrierText.h"

#include <algorithm>

namespace {

// Widths only grow, and the +1 keeps a blank after the longest cell: a 30-character service in
// column 0 (fixed 28) makes that column 31 wide.
void widenFor(PlainTextTable::Widths& widths, const PlainTextTable::Cells& cells)
{
    for (std::size_t column = 0; column < widths.size(); ++column)
        widths[column] = std::max(widths[column],
                                  static_cast<int>(CarrierText::blanked(cells[column]).size()) + 1);
}

} // namespace

PlainTextTable::Widths PlainTextTable::widths(const std::vector<ResultRow>& rows)
{
    Widths widths = kColumnWidths;
    // Titles are measured too, so a long title cannot run into the next column's title.
    widenFor(widths, ResultsTable::columnTitles());
    for (const ResultRow& row : rows)
        widenFor(widths, row.cells);
    return widths;
}

QString PlainTextTable::line(const Cells& cells, const Widths& widths)
{
    QString text;
    for (std::size_t column = 0; column < cells.size(); ++column)
        text += CarrierText::blanked(cells[column]).leftJustified(widths[column], QLatin1Char(' '));
    return text;
}

QString PlainTextTable::table(const std::vector<ResultRow>& rows, const QString& lineEnd)
{
    const Widths columnWidths = widths(rows);
    QString text = line(ResultsTable::columnTitles(), columnWidths) + lineEnd;
    for (const ResultRow& row : rows)
        text += line(row.cells, columnWidths) + lineEnd;
    return text;
}
