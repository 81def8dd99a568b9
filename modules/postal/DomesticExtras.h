#pragma once

#include "modules/postal/PageFetcher.h"
#include "modules/postal/PlaceNames.h"
#include "query/rate_query.h"

#include <cstdint>

// Prices the chosen extra services of one domestic service (mail class) whose shipCost is set,
// and writes extrasText, insuranceCost, extrasCost and detailLink of the quote.
void PriceDomesticExtras(const PageFetcher& fetch, const PlaceNames& places, RateQuery* query,
                         std::int32_t mailClass);
