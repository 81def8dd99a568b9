/*
 * Checks AmountFormat and ColumnDefinition. format writes two decimals padded with spaces on the
 * right to seven characters, keeps longer text whole and uses a decimal point whatever the process
 * locale. wholePart and cents read the leading number of a cell: they give 0 where there is none
 * and clamp to the int64 range. standardColumns gives the widths with and without the extra
 * columns.
 */
#include "query/AmountFormat.h"
#include "query/ColumnDefinition.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

struct FormatCase
{
    double amount;
    const char* text;
};

class AmountFormatText : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(AmountFormatText, TwoDecimalsLeftAlignedToSevenCharacters)
{
    EXPECT_EQ(AmountFormat::format(GetParam().amount).toStdString(), GetParam().text);
}

// "12.50" gets two spaces of padding, while "1234567.89" and "100000.00" go past seven characters
// unpadded. 0.125 and 10.375 are exact in binary, so they round to the even digit: 0.12 and 10.38.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountFormatText,
    ::testing::Values(FormatCase{12.5, "12.50  "}, FormatCase{0.0, "0.00   "},
                      FormatCase{1.955, "1.96   "}, FormatCase{-0.5, "-0.50  "},
                      // Exact ties round to even, as printf does.
                      FormatCase{0.125, "0.12   "}, FormatCase{10.375, "10.38  "},
                      FormatCase{1234567.891, "1234567.89"}, FormatCase{99999.999, "100000.00"},
                      FormatCase{std::numeric_limits<double>::infinity(), "inf    "},
                      FormatCase{std::nan(""), "nan    "}));

TEST(AmountFormat, DecimalPointIgnoresTheProcessLocale)
{
    // The old name is copied into a string, since the text setlocale returns may be overwritten by
    // the next call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const QString text = AmountFormat::format(10.5);
    // The locale is restored before the check, so a failed expectation still leaves it as it was.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text.toStdString(), "10.50  ");
}

struct WholePartCase
{
    const char* cell;
    std::int64_t whole;
};

class AmountWholePart : public ::testing::TestWithParam<WholePartCase>
{
};

TEST_P(AmountWholePart, ReadsTheLeadingWholeNumber)
{
    EXPECT_EQ(AmountFormat::wholePart(QString::fromUtf8(GetParam().cell)), GetParam().whole);
}

// The whole part is cut toward zero: "-0.50" gives 0 but "-1.50" gives -1. Leading spaces and "+"
// are accepted, and a lone "-" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cells, AmountWholePart,
    ::testing::Values(
        WholePartCase{"10.90  ", 10}, WholePartCase{"9.99   ", 9}, WholePartCase{"-0.50  ", 0},
        WholePartCase{"-1.50", -1}, WholePartCase{"  7.00", 7}, WholePartCase{"+3", 3},
        WholePartCase{"abc", 0}, WholePartCase{"", 0}, WholePartCase{"nan    ", 0},
        WholePartCase{"-", 0},
        WholePartCase{"99999999999999999999999.00", std::numeric_limits<std::int64_t>::max()},
        WholePartCase{"-99999999999999999999999.00", std::numeric_limits<std::int64_t>::min()}));

struct CentsCase
{
    const char* cell;
    std::int64_t cents;
};

class AmountCents : public ::testing::TestWithParam<CentsCase>
{
};

TEST_P(AmountCents, ReadsTheLeadingAmountToTheCent)
{
    EXPECT_EQ(AmountFormat::cents(QString::fromUtf8(GetParam().cell)), GetParam().cents);
}

// Digits past the second decimal are dropped, not rounded: "  7.009" gives 700. One decimal counts
// as tenths: "0.5x" gives 50. ".50" gives 0, since a digit must come before the point.
INSTANTIATE_TEST_SUITE_P(Cells, AmountCents,
                         ::testing::Values(CentsCase{"3.05   ", 305}, CentsCase{"3.52   ", 352},
                                           CentsCase{"-0.50  ", -50}, CentsCase{"-1.5", -150},
                                           CentsCase{"12", 1200}, CentsCase{"  7.009", 700},
                                           CentsCase{"0.5x", 50}, CentsCase{"abc", 0},
                                           CentsCase{"", 0}, CentsCase{".50", 0},
                                           CentsCase{"nan    ", 0},
                                           CentsCase{"99999999999999999999999.00",
                                                     std::numeric_limits<std::int64_t>::max()},
                                           CentsCase{"-99999999999999999999999.99",
                                                     std::numeric_limits<std::int64_t>::min()}));

TEST(ColumnDefinition, ExtraColumnsShowOrHideColumnsTwoAndThree)
{
    // Without the extra columns, columns 2 and 3 have width 0 and the others keep their widths.
    const std::vector<int> hidden = {190, 60, 0, 0, 45, 50, 50};
    const std::vector<int> shown = {190, 60, 120, 40, 45, 50, 50};
    for (bool extra : {false, true}) {
        std::vector<int> widths;
        for (const ColumnDefinition& column : ColumnDefinition::standardColumns(extra))
            widths.push_back(column.widthPx);
        EXPECT_EQ(widths, extra ? shown : hidden);
    }
    // Column 3 keeps its title "Add'l" even while hidden.
    EXPECT_EQ(ColumnDefinition::standardColumns(false)[3].title, QStringLiteral("Add'l"));
}

} // namespace
