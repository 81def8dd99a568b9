#include "modules/postal/PostalCarrier.h"

#include "modules/postal/DomesticLookup.h"
#include "modules/postal/InternationalLookup.h"
#include "modules/postal/PlaceNames.h"
#include "modules/postal/PostalOptions.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"

namespace {

const char* const kHomeCountry = "USA";

} // namespace

std::optional<CarrierRoute> PostalCarrier::servesShipment(const RateQuery& query,
                                                          std::int32_t* refusal)
{
    // The whole text is compared, so "USA " or "usa" is another country; the result keeps the
    // comparison's sign.
    const int order = query.fromCountry.compare(kHomeCountry);
    if (order == 0)
        return CarrierRoute{};
    *refusal = order < 0 ? -1 : 1;
    return std::nullopt;
}

std::int32_t PostalCarrier::connections()
{
    return PostalOptions::connections();
}

void PostalCarrier::lookup(InternetSession& session, const CarrierRoute&, RateQuery* query,
                           QuoteCallback callback)
{
    SideBySideFetch sideBySide(session, kPostalPageBytes);
    const PageFetcher fetch(
        [&session](const std::string& url) { return Fetch(session, url, kPostalPageBytes); },
        [&sideBySide](const std::vector<std::string>& urls, const PageTaker& take) {
            sideBySide.run(urls, take);
        });
    // The places come from this lookup's own rate page: nothing carries over from one lookup
    // to the next, so lookups on several threads at once do not meet.
    PlaceNames places;
    if (query->toCountry == kHomeCountry)
        LookupDomestic(fetch, places, query, callback);
    else
        LookupInternational(fetch, query, callback);
}
