#pragma once

#include <cstdint>

// The units the postal calculators expect: whole pounds and ounces, and inches (written with
// ShippingUnits::generalText).
class PostalUnits
{
public:
    struct PoundsOunces
    {
        std::int32_t pounds = 0;
        std::int32_t ounces = 0;
    };

    // The nearest whole ounce (halves up), split into whole pounds and the remaining ounces.
    static PoundsOunces fromGrams(std::int32_t weightGrams);
    static double inchesFromMm(std::int32_t lengthMm);
};
