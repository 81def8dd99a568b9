#include "recent/ItemFormTexts.h"

#include <charconv>

namespace {

constexpr double kOuncesPerGram = 0.03519887363604365; // 1 / 28.41
constexpr double kInchesPerMillimetre = 0.03937007874015748;

std::string fixed(double number, int decimals)
{
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::string whole(long long number)
{
    return std::to_string(number);
}

std::string size(std::int32_t millimetres, bool metric)
{
    return fixed(millimetres * (metric ? 0.1 : kInchesPerMillimetre), 1);
}

} // namespace

ItemFormTexts ItemFormTexts::of(const RateQuery& item, bool metric)
{
    ItemFormTexts texts;
    texts.postCode = item.toPostCode;
    if (metric) {
        texts.weight = fixed(item.weight * 0.001, 3);
    } else {
        const auto totalOunces = static_cast<long long>(item.weight * kOuncesPerGram + 0.5);
        texts.weight = whole(totalOunces / 16);
        texts.ounces = whole(totalOunces % 16);
    }
    texts.length = size(item.length, metric);
    texts.height = size(item.height, metric);
    texts.width = size(item.width, metric);
    texts.value = fixed(item.declaredValue, 2);
    return texts;
}
