// The factors the other way round and the fixed-decimals number text.
#include "units/ShippingUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The multipliers are the very doubles the conversions were first written with, so no text the
// program shows moves by a last digit.
static_assert(ShippingUnits::kOuncesPerGram == 0.03519887363604365);
static_assert(ShippingUnits::kPoundsPerGram == 0.002199929602252728);
static_assert(ShippingUnits::kInchesPerMillimetre == 0.03937007874015748);
static_assert(ShippingUnits::kKilogramsPerGram == 0.001);
static_assert(ShippingUnits::kCentimetresPerMillimetre == 0.1);

struct FixedCase
{
    double value;
    int decimals;
    const char* text;
};

TEST(ShippingUnits, FixedTextWritesAsPercentDotNF)
{
    const FixedCase cases[] = {
        {12.5, 2, "12.50"},
        {0, 3, "0.000"},
        {-2.5, 1, "-2.5"},
        {-0.0, 1, "-0.0"},
        // Rounded as the binary value lies: 0.125 is exact and goes to even, 2.675 lies below.
        {0.125, 2, "0.12"},
        {2.675, 2, "2.67"},
        {1.5, 0, "2"},
        {2.5, 0, "2"},
        {1e21, 0, "1000000000000000000000"},
        {std::nan(""), 2, "nan"},
        {std::numeric_limits<double>::infinity(), 2, "inf"},
        {-std::numeric_limits<double>::infinity(), 1, "-inf"},
        // Decimals outside the range are held to it.
        {7.25, -3, "7"},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(ShippingUnits::fixedText(c.value, c.decimals), c.text)
            << c.value << " with " << c.decimals;
}

TEST(ShippingUnits, FixedTextHasRoomForTheLargestNumbers)
{
    const std::string largest =
        ShippingUnits::fixedText(-std::numeric_limits<double>::max(), ShippingUnits::kMostDecimals);
    EXPECT_EQ(largest.size(), 1 + 309 + 1 + static_cast<std::size_t>(ShippingUnits::kMostDecimals));
    EXPECT_EQ(largest.substr(0, 6), "-17976");
    EXPECT_EQ(ShippingUnits::fixedText(1.0, ShippingUnits::kMostDecimals + 5).size(),
              2 + static_cast<std::size_t>(ShippingUnits::kMostDecimals));
}

} // namespace
