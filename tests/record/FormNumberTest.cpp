// Numbers typed into the form: the longest valid prefix, as the C library reads them.
#include "record/FormNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// decimal skips leading whitespace, then reads a sign, digits, a point and an exponent, stopping
// at the first character that does not fit: "3,5" gives 3, and "1e+" gives 1. Each of these gives
// 0: text with no number, hex, inf or nan spellings, and results that underflow or overflow such
// as "1e-400" or "1e999".
TEST(FormNumber, DecimalTakesTheLongestValidPrefix)
{
    const struct
    {
        const char* text;
        double expected;
    } cases[] = {
        {"2.5", 2.5},   {"  2.5 kg", 2.5}, {"\t-3", -3.0},   {"+4.", 4.0},   {".5", 0.5},
        {"1e2", 100.0}, {"1E+2cm", 100.0}, {"2.5e-1", 0.25}, {"1e", 1.0},    {"1e+", 1.0},
        {"3,5", 3.0},   {"12.3.4", 12.3},  {"", 0.0},        {"kg", 0.0},    {".", 0.0},
        {"-.", 0.0},    {"- 3", 0.0},      {"$100", 0.0},    {"inf", 0.0},   {"nan", 0.0},
        {"0x10", 0.0},  {"1e-400", 0.0},   {"007", 7.0},     {"1e999", 0.0}, {"-1e999 kg", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(FormNumber::decimal(QString::fromLatin1(c.text)), c.expected)
            << '"' << c.text << '"';
}

// whole stops at the first non-digit, so "2.9" gives 2. A sign must touch its digits, so "- 1"
// gives 0. Values past the int range are clamped to its limits.
TEST(FormNumber, WholeTakesSignAndDigitsAndStopsAtItsLimits)
{
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {
        {"3", 3},
        {" 3 lb", 3},
        {"-4oz", -4},
        {"+7", 7},
        {"2.9", 2},
        {"", 0},
        {"lb", 0},
        {"- 1", 0},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
        {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormNumber::whole(QString::fromLatin1(c.text)), c.expected)
            << '"' << c.text << '"';
}

} // namespace
