#pragma once

#include <quotera/rate_query.h>

#include <string>

// A stored item as the form shows it again: kilograms with three decimals, or whole pounds and
// ounces (28.41 g to the ounce, rounded to the nearest ounce); centimetres or inches with one
// decimal; the value with two. The numbers never depend on the user's locale.
struct ItemFormTexts
{
    std::string postCode;
    std::string weight; // kilograms, or whole pounds
    std::string ounces; // empty in metric mode
    std::string length;
    std::string height;
    std::string width;
    std::string value;

    static ItemFormTexts of(const RateQuery& item, bool metric);
};
