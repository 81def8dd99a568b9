// A module written against the boundary header alone: reports two quotes that show the proxy it
// was handed and how many runs this load of the module has seen.
#include <quotera/rate_query.h>

#include <cstdio>
#include <string>

RQM_DECLARE_EXPORTS

namespace {

// Tells a SetProxy with an empty text from none at all.
std::string g_proxy = "(SetProxy not called)";
int g_runs = 0;

} // namespace

void SetProxy(const char* proxy)
{
    g_proxy = proxy ? proxy : "";
}

std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback)
{
    ++g_runs;
    // std::to_string would bring a unique symbol that keeps the module from being unloaded.
    char runs[16];
    std::snprintf(runs, sizeof runs, "%d", g_runs);
    for (const char* service : {"Reporter Express", "Reporter Ground"}) {
        SetQuoteText(query->quote.serviceName, service);
        SetQuoteText(query->quote.transitTime, runs);
        SetQuoteText(query->quote.queryLink, g_proxy);
        query->quote.shipCost = 12.5;
        if (callback(query) == 0)
            break;
    }
    return 40 + g_runs;
}

RQMOptionsPage* CreateRQMCfgDialog(void*)
{
    return nullptr;
}
