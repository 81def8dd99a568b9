#pragma once

#include "modules/postal/PageFetcher.h"
#include "modules/postal/PlaceNames.h"
#include <quotera/rate_query.h>

// Asks the domestic calculator once and reports each service that has a price, with its
// extras priced. places is replaced by what the calculator's page names.
void LookupDomestic(const PageFetcher& fetch, PlaceNames& places, RateQuery* query,
                    QuoteCallback callback);
