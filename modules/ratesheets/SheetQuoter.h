#pragma once

#include "modules/ratesheets/RateSheet.h"

#include <cstdint>
#include <optional>
#include <string>

struct SheetParcel;

// What one sheet charges for one parcel; amounts in cents.
struct SheetQuote
{
    std::string service;
    std::string transitTime;
    std::string link;
    std::string extrasText;
    std::int64_t shipCents = 0;
    std::int64_t extrasCents = 0;
    std::int64_t insuranceCents = 0;
};

// A sheet's quote for a parcel, or why the sheet does not serve it ("no zone for Mexico").
struct SheetAnswer
{
    std::optional<SheetQuote> quote;
    std::string reason;
};

// Prices a parcel by one sheet: the zone of its destination, the row of its billed weight (the
// larger of its weight and its volumetric weight), extra for each started unit above the last
// row, fuel, surcharges and insurance.
class SheetQuoter
{
public:
    static SheetAnswer quote(const RateSheet& sheet, const SheetParcel& parcel);

    // The zone of a destination by the longest matching prefix (a zone line without prefixes
    // matching with length 0); nothing when no zone line covers it.
    static std::optional<std::size_t> zoneOf(const RateSheet& sheet, const std::string& country,
                                             const std::string& postCode);
    // Whether an origin lies in the sheet's from area (always, without a from line).
    static bool servesOrigin(const RateSheet& sheet, const SheetParcel& parcel);
};
