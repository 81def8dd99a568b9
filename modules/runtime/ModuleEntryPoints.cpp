// The exports every carrier module offers; the carrier-specific work is thisCarrier()'s.
#include "modules/runtime/CarrierModule.h"
#include "modules/runtime/HostSetting.h"
#include "modules/runtime/LookupNote.h"
#include "modules/runtime/ModuleOptions.h"
#include "modules/runtime/OptionsScope.h"
#include "modules/runtime/PageLibrary.h"
#include "web/InternetSession.h"

#include <algorithm>
#include <mutex>
#include <string>

RQM_DECLARE_EXPORTS
RQM_EXPORT const char* LastQueryNote();
RQM_EXPORT const char* QuoteInsuranceNote();
RQM_EXPORT std::uint32_t ModuleFlags();

namespace {

// A host that quotes several orders at once calls SetProxy while other lookups of this module
// read the proxy, so it is read and written under one lock.
std::mutex& proxyMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& proxyText()
{
    static std::string text;
    return text;
}

std::string currentProxy()
{
    const std::lock_guard lock(proxyMutex());
    return proxyText();
}

// The page lives in its own library, so its writes are gathered by a scope of the module's. A
// plain pointer: a thread-local object with a destructor would outlive the module's unloading.
thread_local OptionsScope* t_pageWrites = nullptr;

void endPageWrites()
{
    delete t_pageWrites;
    t_pageWrites = nullptr;
}

void beginPageWrites()
{
    endPageWrites();
    t_pageWrites = new OptionsScope;
}

long fetchTimeoutSeconds()
{
    return std::max<std::int32_t>(1, ModuleOptions::readProgramInt("Timeout", 30));
}

} // namespace

void SetProxy(const char* proxy)
{
    // Kept whole: a cut proxy address would send the requests somewhere else.
    const std::lock_guard lock(proxyMutex());
    try {
        proxyText() = proxy ? proxy : "";
    } catch (...) {
        proxyText().clear();
    }
}

std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback)
{
    LookupNote::begin(callback);
    if (!query || !callback)
        return 0;
    // Nothing may throw across the module boundary.
    try {
        const OptionsScope options;
        std::int32_t refusal = 0;
        const std::optional<CarrierRoute> route = thisCarrier().servesShipment(*query, &refusal);
        if (!route) {
            LookupNote::routeRefused();
            return refusal;
        }
        if (!thisCarrier().usesNetwork()) {
            static_cast<OfflineCarrier&>(thisCarrier()).quote(*route, query, &LookupNote::report);
            return 1;
        }
        InternetSession session(kCarrierAgent, currentProxy(), fetchTimeoutSeconds());
        session.setConnectionLimit(thisCarrier().connections());
        if (!session.isOpen()) {
            LookupNote::failed("the HTTP client could not be started");
            return 0;
        }
        // The quotes pass through the note on their way, so it can tell which of them lack
        // something.
        thisCarrier().lookup(session, *route, query, &LookupNote::report);
        return session.close();
    } catch (...) {
        LookupNote::failed("the lookup broke off inside the module");
        return 0;
    }
}

const char* LastQueryNote()
{
    try {
        return LookupNote::text();
    } catch (...) {
        return nullptr;
    }
}

const char* QuoteInsuranceNote()
{
    return LookupNote::reportedQuoteInsurance();
}

std::uint32_t ModuleFlags()
{
    // Every lookup's state is its own here: the note is per thread, the proxy is read under a
    // lock, and a carrier keeps nothing between lookups that it does not guard.
    return RQM_FLAG_CONCURRENT_QUERIES;
}

RQMOptionsPage* CreateRQMCfgDialog(void* parent)
{
    try {
        // The latest lookup's note goes: after a call that makes no page, the note says why.
        LookupNote::begin(nullptr);
        const char* library = thisCarrierPageLibrary();
        if (!library)
            return nullptr;
        // Unloaded with the module, which the program unloads only after the page has gone.
        static PageLibrary pages(library);
        RQMOptionsPage* page =
            pages.createPage(parent, {&ModuleOptions::read, &ModuleOptions::write, &beginPageWrites,
                                      &endPageWrites, &ModuleOptions::readText,
                                      &ModuleOptions::writeText, &HostSetting::isValidHost});
        if (!page)
            LookupNote::failed(pages.problem());
        return page;
    } catch (...) {
        return nullptr;
    }
}
