#pragma once

#include "modules/parcel/ParcelOptions.h"
#include "modules/runtime/CarrierModule.h"
#include <quotera/rate_query.h>

#include <cstdint>
#include <string>

// Where a parcel goes: positions in the origin and destination country tables, both found.
using ParcelRoute = CarrierRoute;

// The form body the carrier's calculator page posts for this parcel: every value form-encoded,
// spaces turned into "+". The same text, after "?", makes the quote's links. Empty when a
// position of route is outside its table.
std::string buildParcelRequest(const RateQuery& query, const ParcelRoute& route,
                               const ParcelOptions& options);

// Whole pounds at 454.56 g to the pound, halves up.
std::int32_t poundsFromGrams(std::int32_t weightGrams);
// Whole centimetres, halves up.
std::int32_t centimetresFromMm(std::int32_t lengthMm);
