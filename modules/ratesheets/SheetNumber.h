#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The numbers of a rate sheet: digits with a "." as decimal point, no sign, no thousands
// separators, whatever the locale ("12", "0.5", ".75", "3.").
class SheetNumber
{
public:
    // Amounts (prices, fees, percentages) are kept exact, in ten-thousandths, so that a price
    // plus its fuel percentage rounds to the cent as it would on paper.
    static constexpr std::int64_t kAmountScale = 10000;
    // Beyond any price of a parcel: keeps every product of the quote arithmetic in range.
    static constexpr std::int64_t kLargestAmount = 1000000000 * kAmountScale;

    // A weight, a size or a divisor.
    static std::optional<double> measure(std::string_view text);
    // An amount in ten-thousandths, rounded half up beyond the fourth decimal; nothing above
    // kLargestAmount.
    static std::optional<std::int64_t> amount(std::string_view text);
    // A percentage as amount() reads it, with or without a "%" after it.
    static std::optional<std::int64_t> percent(std::string_view text);

    // How a weight or a size is named in a note: up to two decimals, no trailing zeros
    // ("80", "0.5", "3.45").
    static std::string text(double value);
};
