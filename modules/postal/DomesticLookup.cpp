/*
 * Prices a parcel with the Posterna domestic calculator. One rate page gives every service's price
 * and transit time, plus the place names. Each service then gets its extras priced from its own
 * receipt page. kServices fixes the order and marks which services depend on stored options. The
 * collected services go to reportServices with the fetcher and a step that prices each one's
 * extras.
 */
#include "modules/postal/DomesticLookup.h"

#include "modules/postal/DomesticExtras.h"
#include "modules/postal/PostalOptions.h"
#include "modules/postal/PostalUnits.h"
#include "modules/postal/ServiceReport.h"
#include "modules/runtime/FormRequest.h"
#include "modules/runtime/QuoteLink.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kExpressTimeLength = 10;

struct DomesticService
{
    const char* name;
    const char* timeField;
    const char* priceField;
    std::int32_t mailClass;
    // Says whether the service is asked for; the last two entries depend on stored options.
    bool (*included)();
};

bool always()
{
    return true;
}

// In report order. The first entry is Express Mail, which transitTimeOf recognises by its mail
// class.
constexpr DomesticService kServices[] = {
    {"Posterna Express Mail", "time3", "cost3", 3, always},
    {"Posterna Priority Mail", "time1", "cost1", 1, always},
    {"Posterna First Class Mail", "time0", "cost0", 0, always},
    {"Posterna Parcel Post", "time4", "cost4", 4, always},
    {"Posterna Bound Printed Matter", "time5", "cost5", 5,
     PostalOptions::includeBoundPrintedMatter},
    {"Posterna Media Mail", "time6", "cost6", 6, PostalOptions::includeMediaMail},
};

std::string rateRequest(const RateQuery& query, const std::string& address)
{
    const PostalUnits::PoundsOunces weight = PostalUnits::fromGrams(query.weight);
    FormRequest request(address + "/speed.asp?");
    request.addGeneral("length=", PostalUnits::inchesFromMm(query.length))
        .addGeneral("&height=", PostalUnits::inchesFromMm(query.height))
        .addGeneral("&width=", PostalUnits::inchesFromMm(query.width))
        .addWhole("&P=", weight.pounds)
        .addWhole("&O=", weight.ounces)
        .add("&M=0&OZ=", query.fromPostCode)
        .add("&DZ=", query.toPostCode);
    return request.finished();
}

std::string transitTimeOf(WebPage& page, const DomesticService& service)
{
    std::string time = page.FieldText(service.timeField);
    ReplaceChar(time, '_', ' ');
    // Only Express Mail's time is cut to ten characters; a long time of any other service passes
    // whole.
    if (service.mailClass == kServices[0].mailClass && time.size() > kExpressTimeLength)
        time.resize(kExpressTimeLength);
    return time;
}

void readPlaces(WebPage& page, PlaceNames& places)
{
    places.originCity = page.FieldText("OCity");
    places.destinationCity = page.FieldText("DCity");
    places.originState = page.FieldText("OState");
    places.destinationState = page.FieldText("DState");
}

} // namespace

void LookupDomestic(const PageFetcher& fetch, PlaceNames& places, RateQuery* query,
                    QuoteCallback callback)
{
    std::optional<RatePage> rates =
        ratePage(fetch, PostalOptions::domesticAddress(), rateRequest, *query);
    // Without a rate page there are no quotes, and places keeps what it held.
    if (!rates)
        return;
    WebPage& page = rates->page;

    // Everything but the extras comes from the rate page; each service's receipt page then
    // prices its extras.
    RateQuote& quote = query->quote;
    std::vector<PricedService> services;
    for (const DomesticService& service : kServices) {
        if (!service.included())
            continue;
        // This happens only for the first included service, so the place names and the query link
        // are set once and stay on every later quote.
        if (services.empty()) {
            readPlaces(page, places);
            SetQuoteText(quote.queryLink, wholeLinkOrEmpty(rates->url));
        }
        // shipCost must be set before domesticReceiptRequest, which sends the quote's shipCost as
        // Cost.
        quote.shipCost = leadingAmount(page.FieldText(service.priceField));
        services.push_back({service.name, service.mailClass, transitTimeOf(page, service),
                            quote.shipCost, domesticReceiptRequest(*query, service.mailClass)});
    }
    // Each receipt page is priced for its own mail class, carried in the PricedService's code.
    const auto priceExtras = [&](WebPage& receipt, const PricedService& priced) {
        priceDomesticExtrasFrom(receipt, places, query, priced.code);
    };
    reportServices(fetch, services, ReportRule::priced, priceExtras, query, callback);
}
