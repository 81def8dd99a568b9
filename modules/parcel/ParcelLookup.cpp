/*
 * Sends one form request to the rate host's servlet and hands the answer page to the page walker.
 * The walker also gets a link built from the same address and request.
 */
#include "modules/parcel/ParcelLookup.h"

#include "modules/parcel/ParcelPageWalk.h"
#include "modules/runtime/HostSetting.h"
#include "modules/runtime/QuoteLink.h"
#include "settings/SiteAddress.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"
#include "web/WebPage.h"

std::string servletAddress(const std::string& host)
{
    return siteAddress(host) + "/servlet/QCCServlet";
}

void LookupParcelRates(InternetSession& session, RateQuery* query, QuoteCallback callback,
                       const ParcelRoute& route)
{
    const std::string request = buildParcelRequest(*query, route, ParcelOptions::read());
    // Each early return ends the lookup here without calling the callback, so the query gets no
    // quotes.
    if (request.empty())
        return;
    const std::string host = HostSetting::read("RateHost", kDefaultRateHost);
    if (host.empty())
        return;
    const std::string address = servletAddress(host);
    // The request is sent as the post body. The page read is capped at kParcelPageMaxBytes.
    WebPage page = Fetch(session, address, kParcelPageMaxBytes, request.c_str());
    if (!page.isPresent())
        return;
    // The link carries the same request as a query string, so it names the exact query that was
    // priced.
    walkParcelPage(page, query, callback, linkOf(address + "?" + request));
}
