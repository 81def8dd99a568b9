#include "app/ColumnFit.h"

#include "app/ColumnWidths.h"

#include <algorithm>
#include <cstdint>

namespace {

int leastOf(const std::vector<int>& widths, const std::vector<int>& least, std::size_t column)
{
    const int title = column < least.size() ? std::max(least[column], 0) : 0;
    return std::min(title, widths[column]);
}

// Fills the room by the columns' least widths, each cut in proportion but to no less than half
// of it; beyond that the columns are wider than the room.
std::vector<int> titlesCut(const std::vector<int>& widths, int room, const std::vector<int>& least,
                           std::int64_t leastTotal)
{
    std::vector<int> cut = widths;
    std::int64_t shown = 0;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (widths[column] <= 0)
            continue;
        const int title = leastOf(widths, least, column);
        cut[column] = std::max(static_cast<int>(title * room / leastTotal), (title + 1) / 2);
        shown += cut[column];
    }
    for (std::size_t column = 0; shown < room && column < cut.size(); ++column) {
        if (cut[column] > 0) {
            ++cut[column];
            ++shown;
        }
    }
    return cut;
}

} // namespace

std::vector<int> ColumnFit::fitted(const std::vector<int>& widths, int room,
                                   const std::vector<int>& least)
{
    std::int64_t total = 0;
    for (int width : widths)
        total += std::max(width, 0);
    if (room <= 0 || total == 0)
        return widths;
    if (total <= room)
        return ColumnWidths::stretched(widths, room);
    std::int64_t leastTotal = 0;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (widths[column] > 0)
            leastTotal += leastOf(widths, least, column);
    }
    if (leastTotal >= room)
        return titlesCut(widths, room, least, leastTotal);

    // Columns that would fall below their least width keep it; the others share what is left
    // in proportion, until no more column falls below.
    std::vector<bool> atLeast(widths.size(), false);
    std::vector<int> fitted = widths;
    for (bool changed = true; changed;) {
        changed = false;
        std::int64_t free = 0;
        std::int64_t left = room;
        for (std::size_t column = 0; column < widths.size(); ++column) {
            if (widths[column] <= 0)
                continue;
            if (atLeast[column])
                left -= leastOf(widths, least, column);
            else
                free += widths[column];
        }
        for (std::size_t column = 0; column < widths.size(); ++column) {
            if (widths[column] <= 0)
                continue;
            if (atLeast[column] || free == 0 || left <= 0) {
                fitted[column] = leastOf(widths, least, column);
                continue;
            }
            fitted[column] = static_cast<int>(std::int64_t{widths[column]} * left / free);
            if (fitted[column] < leastOf(widths, least, column)) {
                atLeast[column] = true;
                changed = true;
            }
        }
    }
    // What the rounding left over goes to the first columns that shrank, a pixel each.
    std::int64_t shown = 0;
    for (int width : fitted)
        shown += std::max(width, 0);
    for (std::size_t column = 0; shown < room && column < fitted.size(); ++column) {
        if (fitted[column] > 0 && !atLeast[column]) {
            ++fitted[column];
            ++shown;
        }
    }
    return fitted;
}
