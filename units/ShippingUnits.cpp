#include "units/ShippingUnits.h"

#include <charconv>

std::string ShippingUnits::generalText(double value)
{
    // Large enough for any double in this format, so to_chars cannot fail.
    char text[32];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}
