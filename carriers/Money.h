#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Amounts are whole cents so that every price in the README can be reproduced by hand exactly.
using Cents = std::int64_t;

// "12.34": digits, a point and two digits; "1,234.56" for a thousand and more while thousands
// separators are on.
std::string formatCents(Cents amount);

// Whether the pages write amounts of a thousand and more with thousands separators, as some
// carriers do; off by default. For the whole process: set it before serving.
void setThousandsSeparators(bool on);

// A whole number written only with digits, within [minimum, maximum]; nothing otherwise.
std::optional<std::int64_t> parseWholeNumber(const std::string& text, std::int64_t minimum,
                                             std::int64_t maximum);

// A decimal number (exponent notation accepted) within [minimum, maximum]. The form posts do
// not encode "+", so a blank inside a number stands for the "+" of an exponent.
std::optional<double> parseDecimal(const std::string& text, double minimum, double maximum);

// Dollars to cents, halves away from zero.
Cents toCents(double dollars);

// Units of size unit needed to cover amount (rounded up); 0 for an amount of 0 or less.
std::int64_t startedUnits(std::int64_t amount, std::int64_t unit);
