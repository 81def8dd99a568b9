/*
 * Checks PostalUnits against fixed cases: grams become the nearest whole ounce, split into pounds
 * and ounces, and millimetres become inches printed by ShippingUnits::generalText. With about
 * 28.35 g to the ounce, 14 g rounds to 0 oz and 15 g to 1 oz, while 1000 g is about 35.27 oz,
 * which rounds to 35 oz, that is 2 lb 3 oz.
 */
#include "modules/postal/PostalUnits.h"
#include "units/ShippingUnits.h"

#include <gtest/gtest.h>

namespace {

struct WeightCase
{
    std::int32_t weightGrams;
    std::int32_t pounds;
    std::int32_t ounces;
};

struct LengthCase
{
    std::int32_t lengthMm;
    const char* inches;
};

TEST(PostalUnits, GramsBecomeTheNearestWholeOunceSplitIntoPounds)
{
    const WeightCase cases[] = {{14, 0, 0}, {15, 0, 1}, {454, 1, 0}, {1000, 2, 3}};
    for (const WeightCase& c : cases) {
        const PostalUnits::PoundsOunces weight = PostalUnits::fromGrams(c.weightGrams);
        EXPECT_EQ(weight.pounds, c.pounds) << c.weightGrams << " g";
        EXPECT_EQ(weight.ounces, c.ounces) << c.weightGrams << " g";
    }
}

TEST(PostalUnits, MillimetresBecomeInchesWithSixSignificantDigits)
{
    const LengthCase cases[] = {{254, "10.0197"}, {305, "12.0276"}, {1000, "39.3898"}};
    for (const LengthCase& c : cases)
        EXPECT_EQ(ShippingUnits::generalText(PostalUnits::inchesFromMm(c.lengthMm)), c.inches)
            << c.lengthMm << " mm";
}

} // namespace
