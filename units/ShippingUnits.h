#pragma once

#include <string>

// The units of the whole system, for the program's forms and the carrier modules alike: the
// record holds grams and millimetres; the ounce is 28.41 g, not the exact 28.3495 g, so a pound
// derived from grams is 454.56 g.
class ShippingUnits
{
public:
    static constexpr double kGramsPerOunce = 28.41;
    static constexpr double kGramsPerPound = 16 * kGramsPerOunce;
    static constexpr double kMillimetresPerInch = 25.4;

    // value as "%g" writes it in the "C" locale (six significant digits, trailing zeros and a
    // trailing point dropped, exponent from 1e6 and below 1e-4), whatever the process locale:
    // a carrier must never get "10,0197".
    static std::string generalText(double value);
};
