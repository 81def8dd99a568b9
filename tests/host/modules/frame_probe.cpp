// A carrier built on the shared runtime: refuses one destination, otherwise fetches one page from
// the host named by its "ProbeHost" option and reports the page body, its own title and how many
// lookups its options have counted.
#include "modules/runtime/CarrierModule.h"
#include "modules/runtime/ModuleOptions.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"
#include "web/WebPage.h"

#include <cstdio>
#include <string>

namespace {

class FrameProbe : public Carrier
{
public:
    std::optional<CarrierRoute> servesShipment(const RateQuery& query,
                                               std::int32_t* refusal) override
    {
        if (query.toCountry != "Nowhere")
            return CarrierRoute{};
        *refusal = 77;
        return std::nullopt;
    }

    void lookup(InternetSession& session, const CarrierRoute&, RateQuery* query,
                QuoteCallback callback) override
    {
        const std::int32_t lookups = ModuleOptions::read("Lookups", 0) + 1;
        ModuleOptions::write("Lookups", lookups);

        const std::string url =
            "http://" + ModuleOptions::readText("ProbeHost", "probe.invalid") + "/probe";
        const WebPage page = Fetch(session, url, 4096);
        if (!page.isPresent())
            return;
        SetQuoteText(query->quote.serviceName, moduleTitle());
        char lookupsText[16];
        std::snprintf(lookupsText, sizeof lookupsText, "%d", static_cast<int>(lookups));
        SetQuoteText(query->quote.transitTime, lookupsText);
        SetQuoteText(query->quote.detailLink, page.text());
        SetQuoteText(query->quote.queryLink, url);
        callback(query);
    }
};

} // namespace

Carrier& thisCarrier()
{
    static FrameProbe carrier;
    return carrier;
}

const char* thisCarrierPageLibrary()
{
    return nullptr;
}
