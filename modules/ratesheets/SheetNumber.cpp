/*
 * Parses the plain decimal numbers of a rate sheet: measures as doubles, amounts and percents as
 * integers scaled by kAmountScale, and formats a measure back to short text. Each parse first
 * requires digits with at most one point, so signs, exponents and grouping marks fail.
 */
#include "modules/ratesheets/SheetNumber.h"

#include "units/ShippingUnits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits with at most one ".", and at least one digit.
bool isPlainDecimal(std::string_view text)
{
    const auto point = std::count(text.begin(), text.end(), '.');
    const auto digits = std::count_if(text.begin(), text.end(), isDigit);
    return point <= 1 && digits > 0 && digits + point == static_cast<std::ptrdiff_t>(text.size());
}

} // namespace

std::optional<double> SheetNumber::measure(std::string_view text)
{
    if (!isPlainDecimal(text))
        return std::nullopt;
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), value);
    // A digit string too large for a double fails here.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> SheetNumber::amount(std::string_view text)
{
    if (!isPlainDecimal(text))
        return std::nullopt;
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string_view whole = text.substr(0, point);
    const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
    // Leading zeros are dropped so 0000012.5 counts two whole digits; one zero stays, so 0.5 keeps
    // its 0.
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    // More whole digits than kLargestAmount has.
    if (whole.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (char digit : whole)
        value = value * 10 + (digit - '0');
    std::int64_t scale = kAmountScale;
    // Each fraction digit moves one place from scale into value until scale is 1; the next digit
    // then rounds half up and any after it are ignored. With no whole digits, as in .5, value
    // starts at 0.
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        if (scale > 1) {
            scale /= 10;
            value = value * 10 + (fraction[i] - '0');
        } else {
            value += fraction[i] >= '5' ? 1 : 0;
            break;
        }
    }
    value *= scale;
    if (value > kLargestAmount)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> SheetNumber::percent(std::string_view text)
{
    if (!text.empty() && text.back() == '%')
        text.remove_suffix(1);
    // 12.5 % and 12.5% both read as 12.5.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return amount(text);
}

std::string SheetNumber::text(double value)
{
    std::string text = ShippingUnits::fixedText(value, 2);
    // 2.50 becomes 2.5 and 3.00 becomes 3.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}
