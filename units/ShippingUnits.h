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
    static constexpr double kGramsPerKilogram = 1000.0;
    static constexpr double kMillimetresPerInch = 25.4;
    static constexpr double kMillimetresPerCentimetre = 10.0;

    // The other way round, as multipliers: a division is correctly rounded, so each is the
    // double nearest the true factor (1 / 28.41 is 0.03519887363604365, 1 / 1000 is 0.001).
    static constexpr double kOuncesPerGram = 1.0 / kGramsPerOunce;
    static constexpr double kPoundsPerGram = 1.0 / kGramsPerPound;
    static constexpr double kKilogramsPerGram = 1.0 / kGramsPerKilogram;
    static constexpr double kInchesPerMillimetre = 1.0 / kMillimetresPerInch;
    static constexpr double kCentimetresPerMillimetre = 1.0 / kMillimetresPerCentimetre;

    static constexpr int kMostDecimals = 80;

    // value as "%g" writes it in the "C" locale (six significant digits, trailing zeros and a
    // trailing point dropped, exponent from 1e6 and below 1e-4), whatever the process locale:
    // a carrier must never get "10,0197".
    static std::string generalText(double value);
    // value as "%.Nf" writes it in the "C" locale, N being decimals (held to 0 to kMostDecimals):
    // rounded as the binary value lies (0.125 gives "0.12"), and always a "." whatever the
    // process locale, so the environment cannot turn 12.50 into "12,50" on a shop page.
    // Not-a-number and the infinities come out as "nan", "inf" and "-inf".
    static std::string fixedText(double value, int decimals);
};
