/*
 * Formats and parses the money and number values used by the calculator pages. Amounts are kept as
 * whole cents. formatCents reads one process-wide atomic flag, set by setThousandsSeparators, to
 * decide whether to group the dollar part with commas. The parsers reject instead of clamping:
 * text with other characters, or a value outside the range, gives nothing.
 */
#include "carriers/Money.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<bool> g_thousandsSeparators{false};

// "1234567" as "1,234,567".
std::string grouped(std::string digits)
{
    // Commas go in from the right: "1234567" gains one before "567", then one before "234"; three
    // digits or fewer stay unchanged.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

} // namespace

void setThousandsSeparators(bool on)
{
    g_thousandsSeparators = on;
}

std::string formatCents(Cents amount)
{
    // The sign is written before the magnitude, so -1234 gives "-12.34" and 5 gives "0.05".
    const char* sign = amount < 0 ? "-" : "";
    const Cents magnitude = amount < 0 ? -amount : amount;
    std::string whole = std::to_string(magnitude / 100);
    if (g_thousandsSeparators)
        whole = grouped(std::move(whole));
    char cents[8];
    std::snprintf(cents, sizeof cents, ".%02d", static_cast<int>(magnitude % 100));
    return sign + whole + cents;
}

std::optional<std::int64_t> parseWholeNumber(const std::string& text, std::int64_t minimum,
                                             std::int64_t maximum)
{
    // More than 15 digits cannot be within any limit used here and could overflow.
    if (text.empty() || text.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        // Signs, blanks and points are rejected, so "-1" and "+1" give nothing.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(const std::string& text, double minimum, double maximum)
{
    if (text.empty() || text.size() > 40)
        return std::nullopt;
    std::string number = text;
    for (char& c : number) {
        // "1e 3" becomes "1e+3" and parses as 1000.
        if (c == ' ')
            c = '+';
    }
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // The whole text must be consumed and the value finite, so "12abc", "inf" and "nan" give
    // nothing.
    if (end != number.c_str() + number.size() || !std::isfinite(value))
        return std::nullopt;
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

Cents toCents(double dollars)
{
    // 0.125 dollars gives 12.5 cents, which rounds to 13.
    return static_cast<Cents>(std::llround(dollars * 100.0));
}

std::int64_t startedUnits(std::int64_t amount, std::int64_t unit)
{
    if (amount <= 0)
        return 0;
    // unit must be positive: 17 in units of 16 gives (17 + 15) / 16 = 2, and 16 gives 1.
    return (amount + unit - 1) / unit;
}
