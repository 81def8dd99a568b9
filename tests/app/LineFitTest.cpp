// A status line too long for its room loses letters in the middle of its widest entry, never a
// whole entry.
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

TEST(LineFit, TheWidestEntryLosesItsMiddleAndEveryNameStays)
{
    const QString fitted = LineFit::fitted(kEntries, kDot, 50, letters);
    EXPECT_EQ(fitted.size(), 50);
    EXPECT_EQ(fitted,
              QStringLiteral("Posterna: no answer\u2026.0.0.1:9) \u00b7 Parcelon: 6 quotes"));
}

TEST(LineFit, BothEntriesShrinkWhenOneIsNotEnough)
{
    const QString fitted = LineFit::fitted(kEntries, kDot, 33, letters);
    EXPECT_LE(fitted.size(), 33);
    EXPECT_TRUE(fitted.startsWith(QStringLiteral("Posterna: "))) << fitted.toStdString();
    EXPECT_TRUE(fitted.contains(QStringLiteral(" \u00b7 Parcelon: "))) << fitted.toStdString();
    EXPECT_EQ(fitted.count(QStringLiteral("\u2026")), 2) << fitted.toStdString();
}

TEST(LineFit, TooLittleRoomKeepsEveryNameAndAFewLetters)
{
    const QString fitted = LineFit::fitted(kEntries, kDot, 5, letters);
    EXPECT_EQ(fitted, QStringLiteral("Posterna: no\u20269) \u00b7 Parcelon: 6 \u2026es"));
    EXPECT_TRUE(LineFit::fitted({}, kDot, 0, letters).isEmpty());
}

} // namespace
