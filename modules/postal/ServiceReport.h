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

// A calculator's rate page and the address it was asked with.
struct RatePage
{
    std::string url;
    WebPage page;
};

// How a lookup writes its rate request for a query to the calculator at address.
using RateRequest = std::string (*)(const RateQuery& query, const std::string& address);

// The rate page of the calculator at address, asked with the request for query. Nothing when no
// address is set, or when the page did not arrive with content: an empty answer holds no price,
// and asking the follow-up forms about it would only wait on a calculator that has already
// failed.
std::optional<RatePage> ratePage(const PageFetcher& fetch, const std::string& address,
                                 RateRequest request, const RateQuery& query);

// Asks for every service's own page side by side (the pages need nothing of each other) and
// reports the services in their order, each with the extras priceExtras reads from its page,
// until callback asks for no more.
void reportServices(
    const PageFetcher& fetch, const std::vector<PricedService>& services, ReportRule rule,
    const std::function<void(WebPage& page, const PricedService& service)>& priceExtras,
    RateQuery* query, QuoteCallback callback);
