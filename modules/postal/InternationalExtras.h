#pragma once

#include "modules/postal/PageFetcher.h"
#include "query/rate_query.h"

#include <cstdint>

// Prices the chosen extra services of one international service (method index 0..6, the order
// of the international services) whose transitTime and shipCost are set, and writes
// extrasText, insuranceCost, extrasCost and detailLink of the quote.
void PriceInternationalExtras(const PageFetcher& fetch, RateQuery* query, std::int32_t methodIndex);
