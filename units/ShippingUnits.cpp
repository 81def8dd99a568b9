#include "units/ShippingUnits.h"

#include <algorithm>
#include <charconv>

std::string ShippingUnits::generalText(double value)
{
    // Large enough for any double in this format, so to_chars cannot fail.
    char text[32];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

std::string ShippingUnits::fixedText(double value, int decimals)
{
    // The largest double has 309 digits before the point; with a sign, the point and the most
    // decimals there is room enough, so to_chars cannot fail.
    char text[320 + kMostDecimals];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                      std::clamp(decimals, 0, kMostDecimals));
    return std::string(text, result.ptr);
}
