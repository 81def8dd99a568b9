#pragma once

#include "query/ResultRow.h"

#include <QString>

#include <array>
#include <vector>

// The results table as column-aligned plain text: the title row, then one line per row. Every
// column is written, also those the window hides while extra columns are off. A cell shorter
// than its column is padded with blanks; one as long as its column or longer is neither padded
// nor cut and runs into the next column. Control characters in a cell are shown as blanks.
class PlainTextTable
{
public:
    static constexpr std::array<int, ResultRow::kColumnCount> kColumnWidths{28, 15, 25, 8, 8, 8, 8};

    // One line of cells, without its line end.
    static QString line(const std::array<QString, ResultRow::kColumnCount>& cells);
    // The title row and rows, each line ended by lineEnd (the clipboard uses CR LF).
    static QString table(const std::vector<ResultRow>& rows,
                         const QString& lineEnd = QStringLiteral("\r\n"));
};
