/*
 * Converts grams and millimetres into the pounds, ounces and inches the postal calculators are
 * asked with.
 */
#include "modules/postal/PostalUnits.h"

#include "units/ShippingUnits.h"

PostalUnits::PoundsOunces PostalUnits::fromGrams(std::int32_t weightGrams)
{
    // For example, a product of 35.6 rounds to 36 ounces, which splits into 2 pounds 4 ounces.
    const auto totalOunces =
        static_cast<std::int32_t>(weightGrams * ShippingUnits::kOuncesPerGram + 0.5);
    return {totalOunces / 16, totalOunces % 16};
}

double PostalUnits::inchesFromMm(std::int32_t lengthMm)
{
    return (lengthMm + 0.5) * ShippingUnits::kInchesPerMillimetre;
}
