// The results grid's column widths: the extra columns shown or hidden, and the visible columns
// stretched to the grid when rows come or go.
#include "app/ColumnWidths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

int sum(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

TEST(ColumnWidths, StretchSharesTheSpareWidthAmongVisibleColumns)
{
    const std::vector<int> hidden = {190, 60, 0, 0, 45, 50, 50}; // 395 in all
    const struct
    {
        int clientWidthPx;
        std::vector<int> widths;
    } cases[] = {
        {400, {191, 61, 0, 0, 46, 51, 51}},
        {402, {192, 62, 0, 0, 46, 51, 51}}, // the first columns take the odd pixels
        {395, hidden},
        {300, hidden},
        {0, hidden},
    };
    for (const auto& c : cases) {
        const std::vector<int> widths = ColumnWidths::stretched(hidden, c.clientWidthPx);
        EXPECT_EQ(widths[2], 0);
        EXPECT_EQ(widths[3], 0);
        EXPECT_EQ(sum(widths), std::max(c.clientWidthPx, 395)) << c.clientWidthPx;
        EXPECT_EQ(widths, c.widths) << c.clientWidthPx;
    }
    EXPECT_EQ(ColumnWidths::stretched({0, 0}, 500), (std::vector<int>{0, 0}));
}

TEST(ColumnWidths, ExtraColumnsHideAtOnceAndTheRestStretchOnlyWhenRowsChange)
{
    ColumnWidths widths(true);
    widths.setClientWidth(600);
    widths.rowsChanged();
    EXPECT_EQ(widths.widths(), (std::vector<int>{190, 60, 120, 40, 45, 50, 50}));

    widths.setExtraColumns(false);
    EXPECT_EQ(widths.widths(), (std::vector<int>{190, 60, 0, 0, 45, 50, 50}));
    widths.rowsChanged();
    EXPECT_EQ(sum(widths.widths()), 600);
    EXPECT_EQ(widths.widths()[2], 0);
    EXPECT_EQ(widths.widths()[3], 0);

    // Shown again, the extra columns take their defined widths beside the stretched ones.
    widths.setExtraColumns(true);
    EXPECT_EQ(widths.widths()[2], 120);
    EXPECT_EQ(widths.widths()[3], 40);
    EXPECT_EQ(widths.widths()[0], 231);
}

TEST(ColumnWidths, NothingStretchesBeforeTheClientWidthIsKnown)
{
    ColumnWidths widths;
    widths.rowsChanged();
    EXPECT_EQ(widths.widths(), (std::vector<int>{190, 60, 0, 0, 45, 50, 50}));
}

} // namespace
