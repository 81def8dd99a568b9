#include "modules/postal/PostalUnits.h"

#include <charconv>

namespace {

constexpr double kOuncesPerGram = 0.03519887363604365; // 1 / 28.41
constexpr double kInchesPerMm = 0.03937007874015748;   // 1 / 25.4
constexpr int kSignificantDigits = 6;

} // namespace

PostalUnits::PoundsOunces PostalUnits::fromGrams(std::int32_t weightGrams)
{
    const auto totalOunces = static_cast<std::int32_t>(weightGrams * kOuncesPerGram + 0.5);
    return {totalOunces / 16, totalOunces % 16};
}

double PostalUnits::inchesFromMm(std::int32_t lengthMm)
{
    return (lengthMm + 0.5) * kInchesPerMm;
}

std::string PostalUnits::general(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                      kSignificantDigits);
    if (result.ec != std::errc())
        return "0";
    return std::string(text, result.ptr);
}
