#pragma once

#include "query/ResultRow.h"

#include <QString>

#include <array>
#include <vector>

// The results table as column-aligned plain text: the title row, then one line per row. Every
// column is written, also those the window hides while extra columns are off. A column is as
// wide as its fixed width, or one character wider than its longest cell when that is longer, so
// two cells never run together. Control characters in a cell are shown as blanks.
class PlainTextTable
{
public:
    using Cells = std::array<QString, ResultRow::kColumnCount>;
    using Widths = std::array<int, ResultRow::kColumnCount>;

    static constexpr Widths kColumnWidths{28, 15, 25, 8, 8, 8, 8};

    // The widths the title row and rows need.
    static Widths widths(const std::vector<ResultRow>& rows);
    // One line of cells in columns of the given widths, without its line end.
    static QString line(const Cells& cells, const Widths& widths);
    // The title row and rows, each line ended by lineEnd (the clipboard uses CR LF).
    static QString table(const std::vector<ResultRow>& rows,
                         const QString& lineEnd = QStringLiteral("\r\n"));
};
