#include "modules/postal/InternationalLookup.h"

#include "modules/postal/EnvelopeFit.h"
#include "modules/postal/InternationalExtras.h"
#include "modules/postal/PostalOptions.h"
#include "modules/postal/PostalUnits.h"
#include "modules/postal/ServiceReport.h"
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
    std::optional<RatePage> rates =
        ratePage(fetch, PostalOptions::internationalAddress(), rateRequest, *query);
    if (!rates)
        return;
    WebPage& page = rates->page;

    // Everything but the extras comes from the rate page; each service's detail page then
    // prices its extras.
    RateQuote& quote = query->quote;
    std::vector<PricedService> services;
    bool envelopeLeftOut = false;
    for (std::int32_t methodIndex = 0;
         methodIndex < static_cast<std::int32_t>(std::size(kServices)); ++methodIndex) {
        const InternationalService& service = kServices[methodIndex];
        // Advancing to the time keeps each later search, and this service's price, below it.
        SetQuoteText(quote.transitTime, page.Match(service.timePattern, 1, -1, true));
        quote.shipCost = leadingAmount(page.Match(kPricePattern, 1, -1, false));
        if (methodIndex == 0)
            SetQuoteText(quote.queryLink, wholeLinkOrEmpty(rates->url));
        // A box is not offered an envelope it cannot go into, however cheap.
        if (!fitsService(service, *query)) {
            envelopeLeftOut =
                envelopeLeftOut || (quote.transitTime[0] != '\0' && quote.shipCost > 0.0);
            continue;
        }
        services.push_back({service.name, methodIndex, quote.transitTime, quote.shipCost,
                            internationalDetailRequest(*query, methodIndex)});
    }
    if (envelopeLeftOut)
        LookupNote::remark("no Global Priority envelope: the parcel's two longest sides are "
                           "larger than the envelope's (6x10 or 9x12 in) or it is thicker "
                           "than 2 in");
    const auto priceExtras = [&](WebPage& detail, const PricedService& priced) {
        priceInternationalExtrasFrom(detail, query, priced.code);
    };
    reportServices(fetch, services, ReportRule::pricedWithTime, priceExtras, query, callback);
}
