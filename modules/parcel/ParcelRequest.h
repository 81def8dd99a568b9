#pragma once

#include "modules/parcel/ParcelOptions.h"
#include "query/rate_query.h"

#include <cstdint>
#include <string>

// Where a parcel goes: positions in the origin and destination country tables, both found.
struct ParcelRoute
{
    std::int32_t origin = -1;
    std::int32_t destination = -1;
};

// The form body the carrier's calculator page posts for this parcel, spaces already turned
// into "+". The same text, after "?", makes the quote's links. Empty when a position of route
// is outside its table.
std::string BuildParcelRequest(const RateQuery& query, const ParcelRoute& route,
                               const ParcelOptions& options);

// Whole pounds at 454.56 g to the pound, halves up.
std::int32_t PoundsFromGrams(std::int32_t weightGrams);
// Whole centimetres, halves up.
std::int32_t CentimetresFromMm(std::int32_t lengthMm);
// General notation with six significant digits, as "%g" writes it, always with a '.' point.
std::string GeneralNumberText(double value);
