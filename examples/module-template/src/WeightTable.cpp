#include "WeightTable.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace {

// The whole text as a number, in the C locale's notation whatever the user's locale.
std::optional<double> number(const std::string& text)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double value = 0.0;
    if (!(stream >> value) || !stream.eof() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<WeightTable> WeightTable::parse(const std::string& text)
{
    WeightTable table;
    // Blanks between the steps: the settings file takes a ";" for the start of a comment and a
    // "," for a list.
    std::istringstream steps(text);
    for (std::string step; steps >> step;) {
        const std::size_t colon = step.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        const std::optional<double> grams = number(step.substr(0, colon));
        const std::optional<double> price = number(step.substr(colon + 1));
        if (!grams || !price || *grams < 1 || *grams > 1e9 || *price < 0 || *price > 1e6)
            return std::nullopt;
        const auto upTo = static_cast<std::int32_t>(*grams);
        if (!table.m_steps.empty() && upTo <= table.m_steps.back().upToGrams)
            return std::nullopt;
        table.m_steps.push_back({upTo, *price});
    }
    if (table.m_steps.empty())
        return std::nullopt;
    return table;
}

std::optional<double> WeightTable::price(std::int32_t weightGrams) const
{
    for (const Step& step : m_steps) {
        if (weightGrams <= step.upToGrams)
            return step.price;
    }
    return std::nullopt;
}
