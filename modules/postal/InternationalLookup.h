#pragma once

#include "modules/postal/PageFetcher.h"
#include <quotera/rate_query.h>

// Asks the international calculator once and reports, in page order, each service that has a
// transit time and a price, with its extras priced.
void LookupInternational(const PageFetcher& fetch, RateQuery* query, QuoteCallback callback);
