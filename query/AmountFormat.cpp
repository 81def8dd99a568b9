/*
 * Turns amounts into table text through ShippingUnits::fixedText and reads a cell's leading number
 * back for sorting; cents reuses wholePart for the whole number, then reads the sign and up to two
 * decimals itself.
 */
#include "query/AmountFormat.h"

#include "units/ShippingUnits.h"

#include <limits>
#include <string>

namespace {

constexpr int kMinimumWidth = 7;
constexpr int kDecimals = 2;

bool isBlank(QChar c)
{
    // Only space and tab are skipped; other whitespace stops the reading, so the cell reads as 0.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QString AmountFormat::format(double amount)
{
    // Rounds exactly as "%-7.02lf" does (0.125 gives 0.12), but always with a '.', whatever the
    // process locale.
    const std::string digits = ShippingUnits::fixedText(amount, kDecimals);
    // leftJustified pads but never truncates, so longer amounts keep every digit.
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()))
        .leftJustified(kMinimumWidth, QLatin1Char(' '));
}

std::int64_t AmountFormat::wholePart(const QString& cell)
{
    qsizetype at = 0;
    while (at < cell.size() && isBlank(cell.at(at)))
        ++at;
    bool negative = false;
    if (at < cell.size() && (cell.at(at) == QLatin1Char('-') || cell.at(at) == QLatin1Char('+'))) {
        negative = cell.at(at) == QLatin1Char('-');
        ++at;
    }
    // Accumulated as a negative number so that the lowest value fits too.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (; at < cell.size(); ++at) {
        const char16_t c = cell.at(at).unicode();
        if (c < u'0' || c > u'9')
            break;
        const int digit = c - u'0';
        // value stays at or below zero and sticks at lowest once another digit would pass it; "12"
        // goes 0, -1, -12.
        value = value < (lowest + digit) / 10 ? lowest : value * 10 - digit;
    }
    if (negative)
        return value;
    // A positive reading held at lowest cannot be negated, so it becomes max.
    return value == lowest ? std::numeric_limits<std::int64_t>::max() : -value;
}

std::int64_t AmountFormat::cents(const QString& cell)
{
    constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    const std::int64_t whole = wholePart(cell);
    qsizetype at = 0;
    while (at < cell.size() && isBlank(cell.at(at)))
        ++at;
    // The sign is read again because wholePart gives 0 for "-0.5"; with it that cell gives -50.
    const bool negative = at < cell.size() && cell.at(at) == QLatin1Char('-');
    if (at < cell.size() && (cell.at(at) == QLatin1Char('-') || cell.at(at) == QLatin1Char('+')))
        ++at;
    const qsizetype digitsStart = at;
    while (at < cell.size() && cell.at(at).isDigit() && cell.at(at).unicode() < 128)
        ++at;
    // No leading digit means no number: ".5" gives 0.
    if (at == digitsStart)
        return 0;
    std::int64_t fraction = 0;
    if (at < cell.size() && cell.at(at) == QLatin1Char('.')) {
        ++at;
        // place is 10, then 1, so only two decimals count: "3.059" adds 0 and 5, giving 305.
        for (int place = 10; place >= 1; place /= 10, ++at) {
            if (at >= cell.size() || cell.at(at).unicode() < u'0' || cell.at(at).unicode() > u'9')
                break;
            fraction += (cell.at(at).unicode() - u'0') * place;
        }
    }
    // Clamped before whole * 100 plus or minus fraction can overflow.
    if (whole > (kHighest - fraction) / 100)
        return kHighest;
    if (whole < (kLowest + fraction) / 100)
        return kLowest;
    return negative ? whole * 100 - fraction : whole * 100 + fraction;
}
