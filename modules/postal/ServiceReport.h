#pragma once

#include "modules/postal/PageFetcher.h"
#include <quotera/rate_query.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One service as a calculator's rate page priced it, waiting for its own page to price the
// extras.
struct PricedService
{
    const char* name;
    // What the service's own page is asked with: the domestic mail class or the international
    // method index.
    std::int32_t code;
    std::string transitTime;
    double shipCost;
    std::string extrasRequest;
};

// Which services are worth a report: every one with a price, or only those with a transit
// time too.
enum class ReportRule
{
    priced,
    pricedWithTime
};

// The calculator page of url, or nothing when it did not arrive with content: an empty answer
// holds no price, and asking the follow-up forms about it would only wait on a calculator that
// has already failed.
std::optional<WebPage> arrivedPage(const PageFetcher& fetch, const std::string& url);

// Asks for every service's own page side by side (the pages need nothing of each other) and
// reports the services in their order, each with the extras priceExtras reads from its page,
// until callback asks for no more.
void reportServices(
    const PageFetcher& fetch, const std::vector<PricedService>& services, ReportRule rule,
    const std::function<void(WebPage& page, const PricedService& service)>& priceExtras,
    RateQuery* query, QuoteCallback callback);
