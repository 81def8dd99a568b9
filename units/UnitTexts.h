#pragma once

#include <cstdint>
#include <string>

// The record's grams and millimetres as the program writes them for people: in the form, in a
// stored item shown again and in the special values of the exports. Metric means kilograms and
// centimetres, otherwise pounds (and ounces) and inches, by the factors of ShippingUnits; every
// number is written by ShippingUnits::fixedText, whatever the process locale.
class UnitTexts
{
public:
    struct PoundsAndOunces
    {
        std::string pounds;
        std::string ounces;
    };

    // Kilograms with three decimals: every gram shows.
    static std::string kilograms(std::int32_t grams);
    // Whole pounds and the ounces left over (0 to 15), rounded to the nearest ounce.
    static PoundsAndOunces poundsAndOunces(std::int32_t grams);
    // Kilograms or pounds with one decimal.
    static std::string weightTenths(std::int32_t grams, bool metric);
    // Centimetres or inches with one decimal.
    static std::string sizeTenths(std::int32_t millimetres, bool metric);
    // As sizeTenths, but metric sizes in whole centimetres, cut toward zero, so they always end
    // in ".0" (105 mm is "10.0"). The special values have always given sizes so, and the shop
    // templates written against them keep working; the form shows the tenths typed instead.
    static std::string sizeWholeCentimetres(std::int32_t millimetres, bool metric);
};
