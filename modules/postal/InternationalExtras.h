#pragma once

#include "modules/postal/PageFetcher.h"
#include <quotera/rate_query.h>

#include <cstdint>
#include <string>

// Prices the chosen extra services of one international service (method index 0..6, the order
// of the international services) whose transitTime and shipCost are set, and writes
// extrasText, insuranceCost, extrasCost and detailLink of the quote.
void PriceInternationalExtras(const PageFetcher& fetch, RateQuery* query, std::int32_t methodIndex);

// The same in two steps, for detail pages fetched side by side: the address of the method's
// detail page (its transitTime and shipCost set), then the extras priced from that page as it
// came.
std::string internationalDetailRequest(const RateQuery& query, std::int32_t methodIndex);
void priceInternationalExtrasFrom(WebPage& page, RateQuery* query, std::int32_t methodIndex);
