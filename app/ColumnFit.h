#pragma once

#include <vector>

// The column widths a grid shows for the table's widths (0: hidden) in the room it has: spare
// room shared out as the table shares it (ColumnWidths::stretched), and too little room
// taken from every visible column in proportion to its width, each keeping at least its least
// width (its title). When the least widths alone are wider than the room, they are cut in
// proportion, to no less than half; only then are the columns wider than the grid, which scrolls
// sideways.
class ColumnFit
{
public:
    // least: one width per column; missing entries count as 0.
    static std::vector<int> fitted(const std::vector<int>& widths, int room,
                                   const std::vector<int>& least);
};
