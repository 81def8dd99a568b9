/*
 * Turns the record's whole grams and millimetres into display text: each function scales by a
 * ShippingUnits factor and hands the double to ShippingUnits::fixedText, so the decimal point
 * never depends on the locale.
 */
#include "units/UnitTexts.h"

#include "units/ShippingUnits.h"

std::string UnitTexts::kilograms(std::int32_t grams)
{
    return ShippingUnits::fixedText(grams * ShippingUnits::kKilogramsPerGram, 3);
}

UnitTexts::PoundsAndOunces UnitTexts::poundsAndOunces(std::int32_t grams)
{
    constexpr long long kOuncesPerPound = 16;
    // Adding 0.5 before the cast rounds zero or more grams to the nearest ounce: 1000 g is 35.199
    // oz, so 35, which is 2 lb and 3 oz.
    const auto totalOunces = static_cast<long long>(grams * ShippingUnits::kOuncesPerGram + 0.5);
    return {std::to_string(totalOunces / kOuncesPerPound),
            std::to_string(totalOunces % kOuncesPerPound)};
}

std::string UnitTexts::weightTenths(std::int32_t grams, bool metric)
{
    return ShippingUnits::fixedText(
        grams * (metric ? ShippingUnits::kKilogramsPerGram : ShippingUnits::kPoundsPerGram), 1);
}

std::string UnitTexts::sizeTenths(std::int32_t millimetres, bool metric)
{
    return ShippingUnits::fixedText(millimetres * (metric ? ShippingUnits::kCentimetresPerMillimetre
                                                          : ShippingUnits::kInchesPerMillimetre),
                                    1);
}

std::string UnitTexts::sizeWholeCentimetres(std::int32_t millimetres, bool metric)
{
    if (!metric)
        return sizeTenths(millimetres, metric);
    // Integer division drops the leftover millimetres before conversion: 109 mm gives 10 and
    // "10.0".
    const std::int32_t wholeCentimetres =
        millimetres / static_cast<std::int32_t>(ShippingUnits::kMillimetresPerCentimetre);
    return ShippingUnits::fixedText(static_cast<double>(wholeCentimetres), 1);
}
