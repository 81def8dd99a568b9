// Shows how many of its lookups ran at once. Each lookup waits, up to the parcel's weight in
// milliseconds, for a second one to join it (or for OpenGate), and reports as its quote's service
// name the most lookups it saw inside at once, followed by its own name. Built with and without
// the flag that allows concurrent queries (TURN_FLAGS), under the name TURN_NAME.
#include <quotera/rate_query.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

RQM_DECLARE_EXPORTS
RQM_EXPORT std::uint32_t ModuleFlags();
RQM_EXPORT int LookupsInside();
RQM_EXPORT void OpenGate();

namespace {

std::mutex g_mutex;
std::condition_variable g_changed;
int g_inside = 0;
int g_peak = 0;
bool g_open = false;

} // namespace

std::uint32_t ModuleFlags()
{
    return TURN_FLAGS;
}

int LookupsInside()
{
    const std::lock_guard lock(g_mutex);
    return g_inside;
}

void OpenGate()
{
    const std::lock_guard lock(g_mutex);
    g_open = true;
    g_changed.notify_all();
}

void SetProxy(const char*) {}

std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback)
{
    int peak = 0;
    {
        std::unique_lock lock(g_mutex);
        ++g_inside;
        g_peak = std::max(g_peak, g_inside);
        g_changed.notify_all();
        g_changed.wait_for(lock, std::chrono::milliseconds(query->weight),
                           [] { return g_peak >= 2 || g_open; });
        peak = g_peak;
        --g_inside;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d %s", peak, TURN_NAME);
    SetQuoteText(query->quote.serviceName, text);
    query->quote.shipCost = 1.0;
    callback(query);
    return 1;
}

RQMOptionsPage* CreateRQMCfgDialog(void*)
{
    return nullptr;
}
