#include "grab/GrabNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

double GrabNumber::read(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large, or so small a fraction that it underflows.
        const std::string_view whole = text.substr(0, text.find('.'));
        return whole.find_first_not_of('0') == std::string_view::npos
                   ? 0.0
                   : std::numeric_limits<double>::infinity();
    }
    return error == std::errc() ? value : 0.0;
}

std::string GrabNumber::twoDecimals(double value)
{
    // The largest double has 309 digits before the point.
    char text[320];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, result.ptr);
}

std::string GrabNumber::whole(int value)
{
    return std::to_string(value);
}

int GrabNumber::truncated(double value)
{
    constexpr double kBelowSmallest = static_cast<double>(std::numeric_limits<int>::min()) - 1.0;
    constexpr double kAboveLargest = static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
    if (!(value > kBelowSmallest && value < kAboveLargest))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
