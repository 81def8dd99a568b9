// The widths the grid shows: the table's widths fitted into the grid's room.
#include "app/ColumnFit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

const std::vector<int> kExtra = {190, 60, 120, 40, 45, 50, 50}; // 555 in all
const std::vector<int> kPlain = {190, 60, 0, 0, 45, 50, 50};    // 395 in all
const std::vector<int> kTitles = {40, 30, 40, 40, 30, 30, 35};

int sum(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

TEST(ColumnFit, TooLittleRoomShrinksEveryVisibleColumnInProportion)
{
    const std::vector<int> fitted = ColumnFit::fitted(kExtra, 400, kTitles);
    EXPECT_EQ(sum(fitted), 400);
    for (std::size_t column = 0; column < fitted.size(); ++column) {
        EXPECT_GE(fitted[column], kTitles[column]) << column;
        EXPECT_LE(fitted[column], kExtra[column]) << column;
    }
    EXPECT_GT(fitted[0], fitted[2]);
    EXPECT_GT(fitted[2], fitted[1]);
}

TEST(ColumnFit, SpareRoomIsSharedAndHiddenColumnsStayHidden)
{
    const std::vector<int> fitted = ColumnFit::fitted(kPlain, 600, kTitles);
    EXPECT_EQ(fitted, (std::vector<int>{231, 101, 0, 0, 86, 91, 91}));
    EXPECT_EQ(ColumnFit::fitted(kPlain, 395, kTitles), kPlain);
}

TEST(ColumnFit, TitlesWiderThanTheRoomAreCutAndOnlyFarTooLittleRoomScrolls)
{
    // 245 of titles in 200: every title cut in proportion, the room filled.
    const std::vector<int> cut = ColumnFit::fitted(kExtra, 200, kTitles);
    EXPECT_EQ(sum(cut), 200);
    for (std::size_t column = 0; column < cut.size(); ++column)
        EXPECT_LT(cut[column], kTitles[column]) << column;

    // Below half of every title the grid scrolls instead.
    const std::vector<int> halves = ColumnFit::fitted(kExtra, 100, kTitles);
    EXPECT_EQ(halves, (std::vector<int>{20, 15, 20, 20, 15, 15, 18}));
    EXPECT_EQ(ColumnFit::fitted(kExtra, 0, kTitles), kExtra);
    EXPECT_EQ(ColumnFit::fitted({0, 0}, 100, {}), (std::vector<int>{0, 0}));
}

} // namespace
