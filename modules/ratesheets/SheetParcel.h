#pragma once

#include "modules/ratesheets/RateSheet.h"

#include <string>

class RateQuery;
class SheetCountries;

// A parcel as a rate sheet sees it: weight and sizes in the sheet's units, countries as the
// country list writes them, post codes as they are compared.
struct SheetParcel
{
    double weight = 0.0;      // in the sheet's weight unit
    double longestSide = 0.0; // in the sheet's size unit
    double volume = 0.0;      // in the sheet's size unit, cubed
    std::string toCountry;
    std::string toPostCode; // normalized (PostCodePrefix::normalized)
    std::string toPostCodeAsTyped;
    std::string fromCountry;
    std::string fromPostCode; // normalized
    double declaredValue = 0.0;

    static SheetParcel of(const RateQuery& query, const SheetCountries& countries,
                          RateSheet::WeightUnit weightUnit, RateSheet::SizeUnit sizeUnit);
};
