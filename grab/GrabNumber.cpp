/*
 * Reads and writes numbers for the grab. read() parses with from_chars, which ignores the locale.
 * pointed() turns a grouped or comma-decimal number into text read() takes, and the writers round
 * and format with a fixed point.
 */
#include "grab/GrabNumber.h"

#include "units/ShippingUnits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

double GrabNumber::read(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value untouched when out of range, so the digits before the point decide:
    // all zeros means an underflowing fraction, read as 0, and anything else means too large.
    if (error == std::errc::result_out_of_range) {
        // Too large, or so small a fraction that it underflows.
        const std::string_view whole = text.substr(0, text.find('.'));
        return whole.find_first_not_of('0') == std::string_view::npos
                   ? 0.0
                   : std::numeric_limits<double>::infinity();
    }
    // Any other failure, empty text included, reads as 0. Text after the number is ignored.
    return error == std::errc() ? value : 0.0;
}

std::string GrabNumber::pointed(std::string_view written)
{
    const std::size_t lastComma = written.rfind(',');
    const std::size_t lastPoint = written.rfind('.');
    char decimalMark = 0;
    // With both marks the later one is decimal: "1,249.00" takes the point, "1.299,00" the comma.
    if (lastComma != std::string_view::npos && lastPoint != std::string_view::npos) {
        decimalMark = lastComma > lastPoint ? ',' : '.';
    } else {
        const char mark = lastComma != std::string_view::npos ? ',' : '.';
        const std::size_t last = std::max(lastComma == std::string_view::npos ? 0 : lastComma,
                                          lastPoint == std::string_view::npos ? 0 : lastPoint);
        // A single mark is decimal unless it is a comma with exactly three characters after it. So
        // "129,90" has a decimal comma, "1,249" is grouped, and a lone point is always decimal. A
        // repeated mark is grouping.
        const bool single = written.find(mark) == last;
        if ((lastComma != std::string_view::npos || lastPoint != std::string_view::npos) &&
            single && (mark == '.' || written.size() - last - 1 != 3))
            decimalMark = mark;
    }
    const std::size_t decimalAt = decimalMark == ',' ? lastComma : lastPoint;
    std::string number;
    for (std::size_t at = 0; at < written.size(); ++at) {
        if (decimalMark != 0 && at == decimalAt)
            number += '.';
        else if (written[at] != ',' && written[at] != '.')
            number += written[at];
    }
    return number;
}

std::string GrabNumber::twoDecimalsUp(double value)
{
    constexpr double kHundredths = 100.0;
    // A binary fraction a hair above the decimal one the text meant must not add a cent.
    constexpr double kTolerance = 1e-6;
    // 1.10 stored a hair above 110 hundredths drops back to 110 and gives "1.10". 1.2345 gives
    // 123.449999, which rounds up to 124, so "1.24".
    return twoDecimals(std::ceil(value * kHundredths - kTolerance) / kHundredths);
}

std::string GrabNumber::twoDecimals(double value)
{
    return ShippingUnits::fixedText(value, 2);
}

std::string GrabNumber::whole(int value)
{
    return std::to_string(value);
}

int GrabNumber::truncated(double value)
{
    // The bounds lie one past each end of int and are exclusive, since truncation keeps
    // 2147483647.9 within range.
    constexpr double kBelowSmallest = static_cast<double>(std::numeric_limits<int>::min()) - 1.0;
    constexpr double kAboveLargest = static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
    // Negated, so NaN also fails the test and no out-of-range value reaches the cast.
    if (!(value > kBelowSmallest && value < kAboveLargest))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
