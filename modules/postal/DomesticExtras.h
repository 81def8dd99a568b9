#pragma once

#include "modules/postal/PageFetcher.h"
#include "modules/postal/PlaceNames.h"
#include <quotera/rate_query.h>

#include <cstdint>
#include <string>

// Prices the chosen extra services of one domestic service (mail class) whose shipCost is set,
// and writes extrasText, insuranceCost, extrasCost and detailLink of the quote.
void PriceDomesticExtras(const PageFetcher& fetch, const PlaceNames& places, RateQuery* query,
                         std::int32_t mailClass);

// The same in two steps, for receipt pages fetched side by side: the address of the service's
// receipt page (its shipCost set), then the extras priced from that page as it came.
std::string domesticReceiptRequest(const RateQuery& query, std::int32_t mailClass);
void priceDomesticExtrasFrom(WebPage& page, const PlaceNames& places, RateQuery* query,
                             std::int32_t mailClass);
