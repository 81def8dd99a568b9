// The three exports every carrier module offers; the carrier-specific work is ThisCarrier()'s.
#include "modules/runtime/CarrierModule.h"
#include "modules/runtime/InternetSession.h"
#include "modules/runtime/ModuleOptions.h"

#include <algorithm>

RQM_DECLARE_EXPORTS

namespace {

std::string& proxyText()
{
    static std::string text;
    return text;
}

long fetchTimeoutSeconds()
{
    return std::max<std::int32_t>(1, ModuleOptions::readProgramInt("Timeout", 30));
}

} // namespace

void SetProxy(const char* proxy)
{
    // Kept whole: a cut proxy address would send the requests somewhere else.
    try {
        proxyText() = proxy ? proxy : "";
    } catch (...) {
        proxyText().clear();
    }
}

std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback)
{
    if (!query || !callback)
        return 0;
    // Nothing may throw across the module boundary.
    try {
        std::int32_t refusal = 0;
        const std::optional<CarrierRoute> route = ThisCarrier().servesShipment(*query, &refusal);
        if (!route)
            return refusal;
        InternetSession session(kCarrierAgent, proxyText(), fetchTimeoutSeconds());
        if (!session.isOpen())
            return 0;
        ThisCarrier().lookup(session, *route, query, callback);
        return session.close();
    } catch (...) {
        return 0;
    }
}

RQMOptionsPage* CreateRQMCfgDialog(void* parent)
{
    try {
        return ThisCarrier().createOptionsPage(parent);
    } catch (...) {
        return nullptr;
    }
}
