// The record's grams and millimetres as people read them.
#include "units/UnitTexts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct WeightCase
{
    std::int32_t grams;
    const char* kilograms;
    const char* pounds;
    const char* ounces;
    const char* kilogramTenths;
    const char* poundTenths;
};

TEST(UnitTexts, WeightsInEitherSystem)
{
    const WeightCase cases[] = {
        {0, "0.000", "0", "0", "0.0", "0.0"},
        {1, "0.001", "0", "0", "0.0", "0.0"},
        // Half an ounce is 14.2 g: 14 g rounds down, 15 g up.
        {14, "0.014", "0", "0", "0.0", "0.0"},
        {15, "0.015", "0", "1", "0.0", "0.0"},
        // A pound typed in the form is stored as 454 g and shown as a pound again.
        {454, "0.454", "1", "0", "0.5", "1.0"},
        {909, "0.909", "2", "0", "0.9", "2.0"},
        {1000, "1.000", "2", "3", "1.0", "2.2"},
        {2345, "2.345", "5", "3", "2.3", "5.2"},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.grams);
        EXPECT_EQ(UnitTexts::kilograms(c.grams), c.kilograms);
        const UnitTexts::PoundsAndOunces imperial = UnitTexts::poundsAndOunces(c.grams);
        EXPECT_EQ(imperial.pounds, c.pounds);
        EXPECT_EQ(imperial.ounces, c.ounces);
        EXPECT_EQ(UnitTexts::weightTenths(c.grams, true), c.kilogramTenths);
        EXPECT_EQ(UnitTexts::weightTenths(c.grams, false), c.poundTenths);
    }
}

struct SizeCase
{
    std::int32_t millimetres;
    const char* centimetreTenths;
    const char* wholeCentimetres;
    const char* inchTenths;
};

TEST(UnitTexts, SizesInEitherSystem)
{
    const SizeCase cases[] = {
        {0, "0.0", "0.0", "0.0"},
        {9, "0.9", "0.0", "0.4"},
        {105, "10.5", "10.0", "4.1"},
        {254, "25.4", "25.0", "10.0"},
        {276, "27.6", "27.0", "10.9"},
        // Cut toward zero, not down.
        {-105, "-10.5", "-10.0", "-4.1"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.millimetres);
        EXPECT_EQ(UnitTexts::sizeTenths(c.millimetres, true), c.centimetreTenths);
        EXPECT_EQ(UnitTexts::sizeWholeCentimetres(c.millimetres, true), c.wholeCentimetres);
        // Inches are the same either way.
        EXPECT_EQ(UnitTexts::sizeTenths(c.millimetres, false), c.inchTenths);
        EXPECT_EQ(UnitTexts::sizeWholeCentimetres(c.millimetres, false), c.inchTenths);
    }
}

} // namespace
