/*
 * Checks one module file in a fixed order, and each step loads the file afresh: its exports,
 * repeated load and unload, a matrix of parcels, a cancel at the first quote, and broken network
 * connections through the FaultProxy. Every step reports to the CheckReport and returns a Step.
 * GoOn continues. Done ends the sequence when the file cannot be loaded or lacks QueryShipRate.
 * Abandoned marks a lookup that never returned, and its module is left loaded. checkExports() must
 * come first, since it sets m_concurrent for checkParcels(), which must come before checkCancel(),
 * since checkCancel() reuses the first parcel that got a quote.
 */
#include "modulecheck/ModuleCheck.h"

#include "modulecheck/ProcessCensus.h"
#include "query/LoadedModule.h"

#include <QString>

#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// What a module may take to give back what it started, threads and connections, after its unload.
constexpr auto kSettleTime = std::chrono::seconds(2);

// One decimal: 12.06 seconds prints as "12.1 s".
std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string quotesText(int count)
{
    return count == 1 ? "1 quote" : std::to_string(count) + " quotes";
}

struct Census
{
    int threads = 0;
    int files = 0;

    static Census now() { return {ProcessCensus::threadCount(), ProcessCensus::openFileCount()}; }
    // Fewer threads or files than the baseline still count as within it; only a count above the
    // baseline fails.
    bool within(const Census& baseline) const
    {
        return threads <= baseline.threads && files <= baseline.files;
    }
};

// Waits, a little, for the process to come back to the baseline.
Census settle(const Census& baseline)
{
    const auto deadline = std::chrono::steady_clock::now() + kSettleTime;
    Census census = Census::now();
    // Samples every 20 ms until the census is back at the baseline or kSettleTime has passed. The
    // last sample is returned either way, and callers compare it themselves.
    while (!census.within(baseline) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        census = Census::now();
    }
    return census;
}

// Each fault once, with the parcels that showed it.
class FaultList
{
public:
    void add(const std::string& fault, const std::string& parcel)
    {
        // A linear search keeps faults in the order they were first seen; a parcel is appended
        // once for each time it shows the fault.
        for (auto& [known, parcels] : m_faults) {
            if (known == fault) {
                parcels.push_back(parcel);
                return;
            }
        }
        m_faults.push_back({fault, {parcel}});
    }
    bool empty() const { return m_faults.empty(); }
    std::size_t size() const { return m_faults.size(); }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> lines;
        for (const auto& [fault, parcels] : m_faults) {
            // A fault seen on parcels A, B and C becomes the fault text, then: parcel "A" and 2
            // more.
            std::string line = fault + ": parcel \"" + parcels.front() + "\"";
            if (parcels.size() > 1)
                line += " and " + std::to_string(parcels.size() - 1) + " more";
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> m_faults;
};

struct NetworkFault
{
    const char* check;
    std::optional<FaultProxy::Fault> fault; // none: nothing listens at the proxy's address
};

// Refused goes last: whether the module uses the network at all is only known from the others.
const NetworkFault kNetworkFaults[] = {
    {"network status 500", FaultProxy::Fault::ServerError},
    {"network garbage reply", FaultProxy::Fault::Garbage},
    {"network stalled", FaultProxy::Fault::Stall},
    {"network refused", std::nullopt},
};

} // namespace

// The parcel list is taken once and kept; m_quotedParcel points into it, so the list must not
// change during run().
ModuleCheck::ModuleCheck(std::string path, std::chrono::milliseconds lookupLimit,
                         CheckReport& report)
    : m_path(std::move(path)), m_lookupLimit(lookupLimit), m_report(report),
      m_parcels(ParcelMatrix::parcels())
{
}

bool ModuleCheck::run()
{
    m_report.heading(m_path);
    using Check = Step (ModuleCheck::*)();
    for (const Check check :
         {&ModuleCheck::checkExports, &ModuleCheck::checkLoadCycles, &ModuleCheck::checkParcels,
          &ModuleCheck::checkCancel, &ModuleCheck::checkNetworkFaults}) {
        const Step step = (this->*check)();
        // Done skips the remaining steps but still returns true. Only Abandoned, a lookup left
        // running in a module that stays loaded, makes run() return false.
        if (step == Step::Abandoned)
            return false;
        if (step == Step::Done)
            break;
    }
    return true;
}

std::string ModuleCheck::neverEnded() const
{
    // With a 30-second limit, this reads "...had not returned after 30.0 s; the checks after this
    // one are not run".
    return "a lookup that never ends: QueryShipRate had not returned after " +
           secondsText(std::chrono::duration<double>(m_lookupLimit).count()) +
           "; the checks after this one are not run";
}

std::unique_ptr<LoadedModule> ModuleCheck::load(const std::string& check)
{
    QString error;
    std::unique_ptr<LoadedModule> module =
        LoadedModule::load(QString::fromStdString(m_path), &error);
    if (!module)
        m_report.fail(check, "the file could not be loaded: " + error.toStdString());
    return module;
}

ModuleCheck::Step ModuleCheck::checkExports()
{
    // The module is unloaded when this unique_ptr leaves scope at the end of the step.
    const std::unique_ptr<LoadedModule> module = load("exports");
    if (!module)
        return Step::Done;
    std::vector<std::string> missing;
    if (!module->setProxy())
        missing.push_back("SetProxy");
    if (!module->queryShipRate())
        missing.push_back("QueryShipRate");
    if (!module->createRQMCfgDialog())
        missing.push_back("CreateRQMCfgDialog");
    std::string optional;
    optional += module->lastQueryNote() ? "LastQueryNote is there" : "no LastQueryNote";
    optional +=
        module->quoteInsuranceNote() ? ", QuoteInsuranceNote is there" : ", no QuoteInsuranceNote";
    optional += module->allowsConcurrentQueries()
                    ? "; ModuleFlags allows concurrent queries"
                    : "; no concurrent-queries flag, so one lookup at a time";
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing)
            names += (names.empty() ? "" : ", ") + name;
        m_report.fail("exports", "missing " + names + " (" + optional + ")");
        // A missing SetProxy or CreateRQMCfgDialog is reported, but the steps go on; without
        // QueryShipRate no lookup can be made.
        if (!module->queryShipRate())
            return Step::Done;
    } else {
        m_report.pass("exports", "SetProxy, QueryShipRate and CreateRQMCfgDialog; " + optional);
    }
    m_concurrent = module->allowsConcurrentQueries();
    return Step::GoOn;
}

std::optional<LookupProbe::Result> ModuleCheck::lookupOnce(const std::string& check,
                                                           const RateQuery& request,
                                                           const std::string& proxy,
                                                           int stopAtQuote)
{
    std::unique_ptr<LoadedModule> module = load(check);
    if (!module)
        return std::nullopt;
    // SetProxy is called only when a proxy is given and the export exists. checkCancel passes an
    // empty text, so it is not called there.
    if (!proxy.empty() && module->setProxy())
        module->setProxy()(proxy.c_str());
    LookupProbe::Result result = LookupProbe::run(*module, request, stopAtQuote, m_lookupLimit);
    // Releasing without unloading keeps the code mapped for the detached lookup thread still
    // running in it, as LookupProbe requires.
    if (!result.returned)
        static_cast<void>(module.release()); // still at work in there: never unloaded
    return result;
}

ModuleCheck::Step ModuleCheck::checkLoadCycles()
{
    const std::string check = "load and unload " + std::to_string(kLoadCycles) + " times";
    const RateQuery request = ParcelMatrix::ordinary().request;
    // Every cycle's lookup goes through the proxy, which answers each request with a 500, so the
    // cycles need no outside network.
    m_proxy.play(FaultProxy::Fault::ServerError);
    Census baseline;
    for (int cycle = 0; cycle < kLoadCycles; ++cycle) {
        const std::optional<LookupProbe::Result> result =
            lookupOnce(check, request, m_proxy.address(), 0);
        if (!result)
            return Step::Done;
        if (!result->returned) {
            m_report.fail(check, neverEnded());
            return Step::Abandoned;
        }
        // The proxy's client sockets are descriptors of this process, so the cycle's connections
        // are let close before counting. The result is ignored, and after 1000 ms counting goes on
        // regardless.
        m_proxy.waitUntilIdle(1000);
        // The first cycle may start what stays for the process's life (the HTTP client's global
        // state, the loader's own); what counts is that later cycles add nothing to it.
        if (cycle == 0)
            baseline = settle(Census::now());
    }
    m_proxy.waitUntilIdle(1000);
    // The last cycle's settled census is compared with the first one's, so anything the module
    // keeps per load shows as growth after kLoadCycles loads.
    const Census after = settle(baseline);
    const bool stillMapped = ProcessCensus::isMapped(m_path);
    std::vector<std::string> left;
    if (after.threads > baseline.threads)
        left.push_back(std::to_string(after.threads - baseline.threads) +
                       " more threads running than after the first unload");
    if (after.files > baseline.files)
        left.push_back(std::to_string(after.files - baseline.files) +
                       " more file descriptors open than after the first unload");
    if (stillMapped)
        left.push_back("the file stays in the process after its last unload");
    if (left.empty())
        m_report.pass(check, std::to_string(after.threads) + " threads and " +
                                 std::to_string(after.files) +
                                 " file descriptors after the last unload, as after the first");
    else
        m_report.fail(check, "the module leaves something behind", left);
    return Step::GoOn;
}

ModuleCheck::Step ModuleCheck::checkParcels()
{
    const std::string check = "parcel matrix";
    std::unique_ptr<LoadedModule> module = load(check);
    if (!module)
        return Step::Done;
    // One slot per parcel, written by index, so the results keep the matrix's order whichever
    // thread finishes first.
    std::vector<LookupProbe::Result> results(m_parcels.size());
    std::mutex mutex;
    std::size_t next = 0;
    bool abandoned = false;
    const auto work = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                const std::lock_guard lock(mutex);
                // Once any lookup has not returned, no worker takes a new parcel; lookups already
                // started still finish or time out.
                if (next >= m_parcels.size() || abandoned)
                    return;
                index = next++;
            }
            LookupProbe::Result result =
                LookupProbe::run(*module, m_parcels[index].request, 0, m_lookupLimit);
            const std::lock_guard lock(mutex);
            abandoned = abandoned || !result.returned;
            results[index] = std::move(result);
        }
    };
    // Only a module that allows concurrent queries gets kThreadsWhenConcurrent lookups at once;
    // otherwise one worker runs every parcel in order.
    const int threads = m_concurrent ? kThreadsWhenConcurrent : 1;
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();
    if (abandoned) {
        // Left loaded for good: a lookup may still be running in it.
        static_cast<void>(module.release());
        m_report.fail(check, neverEnded());
        return Step::Abandoned;
    }
    module.reset();

    int quotes = 0;
    FaultList faults;
    for (std::size_t index = 0; index < m_parcels.size(); ++index) {
        quotes += results[index].quotes;
        // The first parcel in matrix order that got a quote is kept for checkCancel(), not the
        // first one to finish.
        if (results[index].quotes > 0 && !m_quotedParcel)
            m_quotedParcel = &m_parcels[index];
        // Quote faults and note faults go into one list, keyed by the fault's text.
        for (const auto* found : {&results[index].faults, &results[index].noteFaults}) {
            for (const std::string& fault : *found)
                faults.add(fault, m_parcels[index].name);
        }
    }
    const std::string how = std::to_string(m_parcels.size()) + " parcels, " +
                            (threads > 1 ? std::to_string(threads) + " threads at once"
                                         : std::string("one at a time")) +
                            ": " + quotesText(quotes);
    // With 12 parcels, 4 threads and 30 quotes, this reads "12 parcels, 4 threads at once: 30
    // quotes, every one sound".
    if (faults.empty())
        m_report.pass(check, how + (quotes > 0 ? ", every one sound" : ""));
    else
        m_report.fail(check,
                      how + ", " +
                          (faults.size() == 1 ? std::string("1 kind of fault")
                                              : std::to_string(faults.size()) + " kinds of fault"),
                      faults.lines());
    return Step::GoOn;
}

ModuleCheck::Step ModuleCheck::checkCancel()
{
    const std::string check = "cancel at the first quote";
    if (!m_quotedParcel) {
        m_report.skip(check, "no parcel of the matrix got a quote");
        return Step::GoOn;
    }
    const std::optional<LookupProbe::Result> result =
        lookupOnce(check, m_quotedParcel->request, std::string(), 1);
    if (!result)
        return Step::Done;
    if (!result->returned) {
        m_report.fail(check, neverEnded());
        return Step::Abandoned;
    }
    // Even a single callback after the 0 fails the check; the time shows how long the module took
    // to return after the cancel.
    if (result->afterStop > 0)
        m_report.fail(check, "callbacks after a cancel: it called back " +
                                 std::to_string(result->afterStop) +
                                 (result->afterStop == 1 ? " more time" : " more times") +
                                 " after the callback answered 0");
    else
        m_report.pass(check, "no callback after the callback answered 0; returned in " +
                                 secondsText(result->seconds));
    return Step::GoOn;
}

ModuleCheck::Step ModuleCheck::checkNetworkFaults()
{
    const RateQuery request = ParcelMatrix::ordinary().request;
    bool usesNetwork = false;
    for (const NetworkFault& networkFault : kNetworkFaults) {
        // The refusing address is the default. A fault entry replaces it with the proxy's address,
        // after play() has reset the connection count.
        std::string proxy = m_proxy.refusingAddress();
        if (networkFault.fault) {
            m_proxy.play(*networkFault.fault);
            proxy = m_proxy.address();
        }
        const std::optional<LookupProbe::Result> result =
            lookupOnce(networkFault.check, request, proxy, 0);
        if (!result)
            return Step::Done;
        if (!result->returned) {
            m_report.fail(networkFault.check, neverEnded());
            return Step::Abandoned;
        }
        // usesNetwork can only turn true: once a proxy fault has seen a connection. For the
        // refused entry, which comes last, it carries what the three before it found.
        usesNetwork = usesNetwork || (networkFault.fault && m_proxy.connectionsSeen() > 0);
        // Faults in the notes or the call are checked first. Next, a module that never reached the
        // proxy passes. Otherwise the failure must be told in a LastQueryNote that is not empty.
        const std::string returned = "returned in " + secondsText(result->seconds);
        // Its quotes' faults are the parcel matrix's to name.
        if (!result->noteFaults.empty())
            m_report.fail(networkFault.check, returned + ", with faults", result->noteFaults);
        else if (!usesNetwork)
            m_report.pass(networkFault.check, returned + "; it asked nothing through the proxy");
        else if (!result->hasNote)
            m_report.fail(networkFault.check,
                          returned + ", but without a LastQueryNote export nobody is told why");
        else if (result->note.empty())
            m_report.fail(networkFault.check, returned + " without a word in its LastQueryNote");
        else
            m_report.pass(networkFault.check, returned + "; note: \"" + result->note + "\"");
    }
    return Step::GoOn;
}
