#include "carriers/Money.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string formatCents(Cents amount)
{
    char text[32];
    const char* sign = amount < 0 ? "-" : "";
    const Cents magnitude = amount < 0 ? -amount : amount;
    std::snprintf(text, sizeof text, "%s%lld.%02lld", sign, static_cast<long long>(magnitude / 100),
                  static_cast<long long>(magnitude % 100));
    return text;
}

std::optional<std::int64_t> parseWholeNumber(const std::string& text, std::int64_t minimum,
                                             std::int64_t maximum)
{
    // More than 15 digits cannot be within any limit used here and could overflow.
    if (text.empty() || text.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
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
        if (c == ' ')
            c = '+';
    }
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(value))
        return std::nullopt;
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

Cents toCents(double dollars)
{
    return static_cast<Cents>(std::llround(dollars * 100.0));
}

std::int64_t startedUnits(std::int64_t amount, std::int64_t unit)
{
    if (amount <= 0)
        return 0;
    return (amount + unit - 1) / unit;
}
