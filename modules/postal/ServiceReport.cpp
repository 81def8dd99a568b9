/*
 * Fetches a calculator's rate page, then reports the priced services one at a time through the
 * query's single quote. Each service overwrites that quote before the callback sees it.
 */
#include "modules/postal/ServiceReport.h"

std::optional<RatePage> ratePage(const PageFetcher& fetch, const std::string& address,
                                 RateRequest request, const RateQuery& query)
{
    if (address.empty())
        return std::nullopt;
    RatePage rates{request(query, address), WebPage()};
    rates.page = fetch(rates.url);
    if (!pageArrived(rates.page))
        return std::nullopt;
    return rates;
}

void reportServices(
    const PageFetcher& fetch, const std::vector<PricedService>& services, ReportRule rule,
    const std::function<void(WebPage& page, const PricedService& service)>& priceExtras,
    RateQuery* query, QuoteCallback callback)
{
    std::vector<std::string> requests;
    requests.reserve(services.size());
    for (const PricedService& service : services)
        requests.push_back(service.extrasRequest);
    RateQuote& quote = query->quote;
    // take's index is a position in requests, which follows the order of services, so each page
    // meets its own service.
    fetch.inOrder(requests, [&](std::size_t index, WebPage& page) {
        const PricedService& priced = services[index];
        SetQuoteText(quote.serviceName, priced.name);
        SetQuoteText(quote.transitTime, priced.transitTime);
        quote.shipCost = priced.shipCost;
        priceExtras(page, priced);
        // The callback runs only for a service that qualifies. A return of 0 stops the fetching;
        // any other return, or a skipped service, moves on to the next.
        const bool hasTime = rule == ReportRule::priced || quote.transitTime[0] != '\0';
        return !(hasTime && quote.shipCost > 0.0 && callback(query) == 0);
    });
}
