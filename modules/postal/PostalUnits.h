#pragma once

#include <cstdint>
#include <string>

// The units and number formats the postal calculators expect: whole pounds and ounces, inches,
// and amounts in the general format of at most six significant digits.
class PostalUnits
{
public:
    struct PoundsOunces
    {
        std::int32_t pounds = 0;
        std::int32_t ounces = 0;
    };

    // The nearest whole ounce at 28.41 g to the ounce (halves up), split into whole pounds and
    // the remaining ounces.
    static PoundsOunces fromGrams(std::int32_t weightGrams);
    static double inchesFromMm(std::int32_t lengthMm);

    // "%g" with a '.' whatever the process locale, so a request never carries "10,0197".
    static std::string general(double value);
};
