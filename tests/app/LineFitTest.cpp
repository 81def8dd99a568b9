// A status line too long for its room loses whole words at the end of its widest entry, never a
// whole entry and never part of a word.
#include "app/LineFit.h"

#include <gtest/gtest.h>

namespace {

int letters(const QString& text)
{
    return static_cast<int>(text.size());
}

const QStringList kEntries = {QStringLiteral("Posterna: no answer (no connection to 127.0.0.1:9)"),
                              QStringLiteral("Parcelon: 6 quotes")};
const QString kDot = QStringLiteral(" \u00b7 ");

TEST(LineFit, AFittingLineStaysWhole)
{
    EXPECT_EQ(LineFit::fitted(kEntries, kDot, 200, letters), kEntries.join(kDot));
}

TEST(LineFit, TheWidestEntryLosesWholeWordsAndEveryNameStays)
{
    const QString fitted = LineFit::fitted(kEntries, kDot, 50, letters);
    EXPECT_LE(fitted.size(), 50);
    EXPECT_EQ(fitted,
              QStringLiteral("Posterna: no answer (no\u2026 \u00b7 Parcelon: 6 quotes"));
}

TEST(LineFit, BothEntriesShrinkWhenOneIsNotEnough)
{
    const QString fitted = LineFit::fitted(kEntries, kDot, 33, letters);
    EXPECT_LE(fitted.size(), 33);
    EXPECT_EQ(fitted, QStringLiteral("Posterna: no\u2026 \u00b7 Parcelon: 6\u2026"));
}

TEST(LineFit, TooLittleRoomKeepsEveryNameAndOneWord)
{
    const QString fitted = LineFit::fitted(kEntries, kDot, 5, letters);
    EXPECT_EQ(fitted, QStringLiteral("Posterna: no\u2026 \u00b7 Parcelon: 6\u2026"));
    EXPECT_TRUE(LineFit::fitted({}, kDot, 0, letters).isEmpty());
}

} // namespace
