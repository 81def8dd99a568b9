/*
 * Renders result rows as plain text for a terminal: the column titles first, then each row, with
 * every column padded to its widest cell and separated by two spaces. Amount columns are trimmed
 * and right-aligned; the rest are left-aligned.
 */
#include "cli/AlignedTextTable.h"

#include "query/ResultsTable.h"
#include "record/CarrierText.h"

#include <QList>

#include <algorithm>
#include <array>

namespace {

using Cells = std::array<QString, ResultRow::kColumnCount>;

const QString kGap = QStringLiteral("  ");

// Amount columns are those from AdditionalColumn to the end of the row.
bool isAmountColumn(int column)
{
    return column >= ResultRow::AdditionalColumn;
}

QString shownText(const QString& cell, int column)
{
    // Amount cells come padded on the right for the clipboard's fixed columns.
    return CarrierText::blanked(isAmountColumn(column) ? cell.trimmed() : cell);
}

// Characters as a terminal counts them, so a letter outside the basic plane is one, not two.
qsizetype shownLength(const QString& text)
{
    return text.toUcs4().size();
}

QString aligned(const QString& text, qsizetype width, bool right)
{
    // A cell already as wide as width gets no padding. For width 6 and "12.50", right alignment
    // gives " 12.50".
    const QString padding(std::max<qsizetype>(0, width - shownLength(text)), QLatin1Char(' '));
    return right ? padding + text : text + padding;
}

QString line(const Cells& cells, const std::array<qsizetype, ResultRow::kColumnCount>& widths)
{
    QString text;
    for (int column = 0; column < ResultRow::kColumnCount; ++column) {
        if (column > 0)
            text += kGap;
        text += aligned(cells[column], widths[column], isAmountColumn(column));
    }
    return text + QLatin1Char('\n');
}

} // namespace

// Cells go through shownText before widths are measured, so the padding follows the text actually
// printed.
QString AlignedTextTable::table(const std::vector<ResultRow>& rows)
{
    std::vector<Cells> lines;
    lines.reserve(rows.size() + 1);
    lines.push_back(ResultsTable::columnTitles());
    for (const ResultRow& row : rows) {
        Cells cells;
        for (int column = 0; column < ResultRow::kColumnCount; ++column)
            cells[column] = shownText(row.cells[column], column);
        lines.push_back(cells);
    }

    // Widths include the titles, so a column is never narrower than its heading.
    std::array<qsizetype, ResultRow::kColumnCount> widths{};
    for (const Cells& cells : lines) {
        for (int column = 0; column < ResultRow::kColumnCount; ++column)
            widths[column] = std::max(widths[column], shownLength(cells[column]));
    }
    QString text;
    for (const Cells& cells : lines)
        text += line(cells, widths);
    return text;
}
