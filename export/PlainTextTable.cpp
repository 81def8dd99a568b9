#include "export/PlainTextTable.h"

#include "query/ResultsTable.h"
#include "record/CarrierText.h"

QString PlainTextTable::line(const std::array<QString, ResultRow::kColumnCount>& cells)
{
    QString text;
    for (int column = 0; column < ResultRow::kColumnCount; ++column)
        text += CarrierText::blanked(cells[column])
                    .leftJustified(kColumnWidths[column], QLatin1Char(' '));
    return text;
}

QString PlainTextTable::table(const std::vector<ResultRow>& rows, const QString& lineEnd)
{
    QString text = line(ResultsTable::columnTitles()) + lineEnd;
    for (const ResultRow& row : rows)
        text += line(row.cells) + lineEnd;
    return text;
}
