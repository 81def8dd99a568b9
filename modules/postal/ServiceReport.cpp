#include "modules/postal/ServiceReport.h"

std::optional<WebPage> arrivedPage(const PageFetcher& fetch, const std::string& url)
{
    WebPage page = fetch(url);
    if (!pageArrived(page))
        return std::nullopt;
    return page;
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
    fetch.inOrder(requests, [&](std::size_t index, WebPage& page) {
        const PricedService& priced = services[index];
        SetQuoteText(quote.serviceName, priced.name);
        SetQuoteText(quote.transitTime, priced.transitTime);
        quote.shipCost = priced.shipCost;
        priceExtras(page, priced);
        const bool hasTime = rule == ReportRule::priced || quote.transitTime[0] != '\0';
        return !(hasTime && quote.shipCost > 0.0 && callback(query) == 0);
    });
}
