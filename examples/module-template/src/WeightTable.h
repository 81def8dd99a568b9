#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The module's whole price list: the price of a parcel up to each weight, lightest first, read
// from one option text such as "500:3.90 2000:6.50 10000:12.00" (grams, then the price).
class WeightTable
{
public:
    // The table of text; empty when the text holds no valid step. A step that is not two numbers,
    // or not heavier than the step before it, makes the whole text invalid: a half-read price
    // list would quote wrong prices.
    static std::optional<WeightTable> parse(const std::string& text);

    // The price of a parcel of weightGrams, or nothing when it is heavier than the last step.
    std::optional<double> price(std::int32_t weightGrams) const;
    std::int32_t heaviestGrams() const { return m_steps.empty() ? 0 : m_steps.back().upToGrams; }

private:
    struct Step
    {
        std::int32_t upToGrams = 0;
        double price = 0.0;
    };
    std::vector<Step> m_steps;
};
