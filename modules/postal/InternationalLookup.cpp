#include "modules/postal/InternationalLookup.h"

#include "modules/postal/EnvelopeFit.h"
#include "modules/postal/InternationalExtras.h"
#include "modules/postal/PostalOptions.h"
#include "modules/postal/PostalUnits.h"
#include "modules/runtime/FormRequest.h"
#include "modules/runtime/LookupNote.h"
#include "modules/runtime/QuoteLink.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

struct InternationalService
{
    const char* name;
    const char* timePattern;
    // The flat-rate envelope the service is sold for; null for a parcel service.
    const Envelope* envelope = nullptr;
};

constexpr Envelope kLargeEnvelope{12.0, 9.0};
constexpr Envelope kSmallEnvelope{10.0, 6.0};

// In page order; a service's position is its method index.
constexpr InternationalService kServices[] = {
    {"Posterna Global Express Mail", "(?s)Global Express Mail.*?>(.{1,8}Days)<"},
    {"Posterna Global Priority (9x12)", "(?s)Flat-rate Envelope \\(large\\).*?>(.{1,8}Days)<",
     &kLargeEnvelope},
    {"Posterna Global Priority (6x10)", "(?s)Flat-rate Envelope \\(small\\).*?>(.{1,8}Days)<",
     &kSmallEnvelope},
    {"Posterna Airmail Letter Post", "(?s)Airmail Letter Post.*?>(.{1,8}Days)<"},
    {"Posterna Airmail Parcel Post", "(?s)Airmail Parcel Post.*?>(.{1,8}Days)<"},
    {"Posterna Surface Letter Post", "(?s)Economy \\(Surface\\) Letter Post.*?>(.{1,8}Weeks)<"},
    {"Posterna Surface Parcel Post", "(?s)Economy \\(Surface\\) Parcel Post.*?>(.{1,8}Weeks)<"},
};

// The first amount after the scan position. A thousand dollars or more is read whole, with or
// without a thousands comma; taking only amounts under a thousand would give the service the
// price of the next service down the page.
constexpr const char* kPricePattern = "(?s)>\\$(\\d{1,3}(?:,?\\d{3})*\\.\\d\\d)<";

struct PricedService
{
    const InternationalService* service;
    std::int32_t methodIndex;
    std::string transitTime;
    double shipCost;
};

bool fitsService(const InternationalService& service, const RateQuery& query)
{
    return !service.envelope || service.envelope->holds(query.length, query.height, query.width);
}

std::string rateRequest(const RateQuery& query, const std::string& address)
{
    const PostalUnits::PoundsOunces weight = PostalUnits::fromGrams(query.weight);
    FormRequest request(address + "/speed.asp?");
    request.add("Country=", query.toCountry)
        .addWhole("&Pounds=", weight.pounds)
        .addWhole("&Ounces=", weight.ounces)
        .addLiteral("&cmdSubmit=Continue&Contents=1");
    return request.finished();
}

} // namespace

void LookupInternational(const PageFetcher& fetch, RateQuery* query, QuoteCallback callback)
{
    const std::string address = PostalOptions::internationalAddress();
    if (address.empty())
        return;
    const std::string url = rateRequest(*query, address);
    WebPage page = fetch(url);
    // An empty answer holds no price; asking the detail form about it would only wait on a
    // calculator that has already failed.
    if (!pageArrived(page))
        return;

    // Everything but the extras comes from the rate page; each service's detail page then
    // prices its extras, and the pages need nothing of each other.
    RateQuote& quote = query->quote;
    std::vector<PricedService> services;
    std::vector<std::string> detailRequests;
    bool envelopeLeftOut = false;
    for (std::int32_t methodIndex = 0;
         methodIndex < static_cast<std::int32_t>(std::size(kServices)); ++methodIndex) {
        const InternationalService& service = kServices[methodIndex];
        // Advancing to the time keeps each later search, and this service's price, below it.
        SetQuoteText(quote.transitTime, page.Match(service.timePattern, 1, -1, true));
        quote.shipCost = leadingAmount(page.Match(kPricePattern, 1, -1, false));
        if (methodIndex == 0)
            SetQuoteText(quote.queryLink, wholeLinkOrEmpty(url));
        // A box is not offered an envelope it cannot go into, however cheap.
        if (!fitsService(service, *query)) {
            envelopeLeftOut =
                envelopeLeftOut || (quote.transitTime[0] != '\0' && quote.shipCost > 0.0);
            continue;
        }
        services.push_back({&service, methodIndex, quote.transitTime, quote.shipCost});
        detailRequests.push_back(internationalDetailRequest(*query, methodIndex));
    }
    if (envelopeLeftOut)
        LookupNote::remark("no Global Priority envelope: the parcel's two longest sides are "
                           "larger than the envelope's (6x10 or 9x12 in) or it is thicker "
                           "than 2 in");
    fetch.inOrder(detailRequests, [&](std::size_t index, WebPage& detail) {
        const PricedService& priced = services[index];
        SetQuoteText(quote.serviceName, priced.service->name);
        SetQuoteText(quote.transitTime, priced.transitTime);
        quote.shipCost = priced.shipCost;
        priceInternationalExtrasFrom(detail, query, priced.methodIndex);
        const bool priceable = quote.transitTime[0] != '\0' && quote.shipCost > 0.0;
        return !(priceable && callback(query) == 0);
    });
}
