/*
 * Turns a rate query into the parcel a sheet prices. The weight and each side are converted from
 * the query's whole grams and millimetres into the sheet's units, and the longest side and volume
 * are derived from them. Countries are spelled as the country list writes them, and post codes are
 * normalized for prefix matching.
 */
#include "modules/ratesheets/SheetParcel.h"

#include "modules/ratesheets/SheetCountries.h"
#include "units/ShippingUnits.h"
#include <quotera/rate_query.h>

#include <algorithm>

namespace {

// From the record's whole grams and millimetres by the system's own factors, so a parcel typed
// as 2 lb (909 g) comes back as just under 2 lb, never over it.
double weightIn(std::int32_t grams, RateSheet::WeightUnit unit)
{
    // Any weight unit but Pound is taken as kilograms.
    const double perUnit = unit == RateSheet::WeightUnit::Pound ? ShippingUnits::kGramsPerPound
                                                                : ShippingUnits::kGramsPerKilogram;
    return grams / perUnit;
}

double sizeIn(std::int32_t millimetres, RateSheet::SizeUnit unit)
{
    // Any size unit but Inch is taken as centimetres.
    const double perUnit = unit == RateSheet::SizeUnit::Inch
                               ? ShippingUnits::kMillimetresPerInch
                               : ShippingUnits::kMillimetresPerCentimetre;
    return millimetres / perUnit;
}

} // namespace

SheetParcel SheetParcel::of(const RateQuery& query, const SheetCountries& countries,
                            RateSheet::WeightUnit weightUnit, RateSheet::SizeUnit sizeUnit)
{
    SheetParcel parcel;
    parcel.weight = weightIn(query.weight, weightUnit);
    const double length = sizeIn(query.length, sizeUnit);
    const double width = sizeIn(query.width, sizeUnit);
    const double height = sizeIn(query.height, sizeUnit);
    // The volume is taken after conversion, so it is in the sheet's size unit cubed, as the
    // sheet's divisor expects.
    parcel.longestSide = std::max({length, width, height});
    parcel.volume = length * width * height;
    parcel.toCountry = countries.spelled(query.toCountry);
    parcel.toPostCode = PostCodePrefix::normalized(query.toPostCode);
    // The post code as typed is kept for the no-zone message, which shows the destination as the
    // user wrote it.
    parcel.toPostCodeAsTyped = query.toPostCode;
    parcel.fromCountry = countries.spelled(query.fromCountry);
    parcel.fromPostCode = PostCodePrefix::normalized(query.fromPostCode);
    parcel.declaredValue = query.declaredValue;
    return parcel;
}
