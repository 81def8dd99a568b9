#pragma once

#include <QString>

#include <vector>

// One column of the results table: its title and its width in pixels (0 = hidden).
struct ColumnDefinition
{
    QString title;
    int widthPx = 0;

    // The seven columns of the results table. With extraColumns off, the "Additional Services"
    // and "Add'l" columns get width 0 (hidden); on, they get 120 and 40.
    static std::vector<ColumnDefinition> standardColumns(bool extraColumns);
};
