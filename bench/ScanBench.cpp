// Measures what reading hostile carrier pages costs: every lookup of the shipped modules, fed
// pages made to make the modules' patterns start over at every few bytes, as long as each
// module keeps them, next to the same lookups over the carrier simulator's real pages. Prints
// the CPU time of each lookup and the worst; passes or fails nothing.
//
//   quotera-scan-bench [runs]      (default: 3 runs of each lookup; the slowest is shown)
#include "bench/BenchArguments.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "modules/parcel/ParcelLookup.h"
#include "modules/parcel/ParcelPageWalk.h"
#include "modules/parcel/ParcelRequest.h"
#include "modules/postal/DomesticLookup.h"
#include "modules/postal/InternationalLookup.h"
#include "modules/runtime/ModuleOptions.h"
#include "settings/SettingsStore.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string repeated(const std::string& unit, std::size_t bytes)
{
    std::string text;
    while (text.size() + unit.size() <= bytes)
        text += unit;
    return text;
}

// Pages that make one search cost the square of its length unless its work is bounded as a
// whole: a heading that starts a try at every repetition, each try running to the page's end.
std::vector<std::pair<const char*, std::string>> hostilePages(std::size_t bytes)
{
    const std::string everyField = "name=time3 name=cost3 name=time1 name=cost1 name=time0 "
                                   "name=cost0 name=time4 name=cost4 name=time5 name=cost5 "
                                   "name=time6 name=cost6 name=OCity name=DCity name=OState "
                                   "name=DState name=ssCost ";
    const std::string everyHeading =
        "Global Express Mail Flat-rate Envelope (large) Flat-rate Envelope (small) Airmail "
        "Letter Post Airmail Parcel Post Economy (Surface) Letter Post Economy (Surface) Parcel "
        "Post <td> ";
    std::string headingsThenDigits;
    for (const ParcelService& service : kParcelServices)
        headingsThenDigits += std::string(service.name) + " ";
    headingsThenDigits += std::string(bytes - headingsThenDigits.size(), '7');
    return {
        {"\"Insured for \" repeated", repeated("Insured for ", bytes)},
        {"every field name, one line", repeated(everyField, bytes)},
        {"\"name=ssCost \" repeated", repeated("name=ssCost ", bytes)},
        {"every heading and a cell", repeated(everyHeading, bytes)},
        {"parcel headings, digits", headingsThenDigits},
    };
}

int g_quotes = 0;

std::int32_t keepGoing(RateQuery*)
{
    ++g_quotes;
    return 1;
}

// 1.5 kg from New York; the sizes and the value play no part in reading the pages.
RateQuery shipment(const char* toCountry)
{
    RateQuery query;
    query.weight = 1500;
    query.fromCountry = "USA";
    query.fromPostCode = "10001";
    query.toCountry = toCountry;
    query.toPostCode = "90210";
    return query;
}

// One lookup of a module, given how it gets its pages.
struct Lookup
{
    const char* name;
    int pageBytes;
    std::function<void(const PageFetcher&)> run;
};

std::vector<Lookup> lookups()
{
    return {
        {"Posterna domestic", kPostalPageBytes,
         [](const PageFetcher& fetch) {
             RateQuery query = shipment("USA");
             PlaceNames places;
             LookupDomestic(fetch, places, &query, keepGoing);
         }},
        {"Posterna international", kPostalPageBytes,
         [](const PageFetcher& fetch) {
             RateQuery query = shipment("Germany");
             LookupInternational(fetch, &query, keepGoing);
         }},
        {"Parcelon", kParcelPageMaxBytes,
         [](const PageFetcher& fetch) {
             RateQuery query = shipment("USA");
             const ParcelRoute route{0, 0};
             const std::string request = buildParcelRequest(query, route, ParcelOptions());
             WebPage page = fetch(request);
             walkParcelPage(page, &query, keepGoing, request);
         }},
    };
}

// The slowest of runs lookups, in milliseconds of this thread's CPU time.
double slowestMs(const Lookup& lookup, const PageFetcher& fetch, int runs)
{
    double slowest = 0.0;
    for (int run = 0; run < runs; ++run) {
        const double started = threadCpuMs();
        lookup.run(fetch);
        slowest = std::max(slowest, threadCpuMs() - started);
    }
    return slowest;
}

// The simulator's own pages for every address a lookup asks for, fetched once and then served
// from memory, so only reading them is timed.
PageFetcher realPages(const CarrierSimulator& simulator, const Lookup& lookup)
{
    auto pages = std::make_shared<std::map<std::string, std::string>>();
    const std::string host = simulator.hostAndPort().toStdString();
    InternetSession session("quotera-scan-bench", "", 10);
    const bool parcel = lookup.pageBytes == kParcelPageMaxBytes;
    lookup.run([&](const std::string& url) {
        WebPage page = parcel ? Fetch(session, servletAddress(host), lookup.pageBytes, url.c_str())
                              : Fetch(session, url, lookup.pageBytes);
        (*pages)[url] = page.text();
        return page;
    });
    return [pages](const std::string& url) { return WebPage((*pages)[url]); };
}

// The lookups read their options from the section named after this program's file, as a
// module does from its own: every extra on, so every follow-up page is read, and the
// calculators at the simulator.
void setUpOptions(const CarrierSimulator& simulator)
{
    for (const char* name : {"Special", "Confirm", "Restrict", "Return", "COM", "BPM", "MM"})
        ModuleOptions::write(name, name == std::string("Special") ? 2 : 1);
    const QString section = QString::fromStdString(moduleTitle());
    for (const char* name : {"DomesticHost", "InternationalHost"})
        SettingsStore::writeText(section, QString::fromUtf8(name), simulator.hostAndPort());
}

} // namespace

int main(int argc, char** argv)
{
    // The options written below go to a settings store of this run's own.
    const QTemporaryDir settingsFolder;
    if (!useOwnSettingsStore(settingsFolder))
        return 3;
    const QCoreApplication application(argc, argv);
    const int runs = benchNumber(argc, argv, 1, 3);
    const CarrierSimulator simulator;
    if (!simulator.isRunning()) {
        std::fprintf(stderr, "quotera-scan-bench: quotera-carriers did not start\n");
        return 2;
    }
    setUpOptions(simulator);

    double worst = 0.0;
    std::printf("CPU time of one lookup, slowest of %d runs:\n", runs);
    for (const Lookup& lookup : lookups()) {
        const PageFetcher real = realPages(simulator, lookup);
        g_quotes = 0;
        const double realMs = slowestMs(lookup, real, runs);
        std::printf("%-22s real pages (%d quotes)       %8.2f ms\n", lookup.name, g_quotes / runs,
                    realMs);
        for (const auto& [name, page] : hostilePages(static_cast<std::size_t>(lookup.pageBytes))) {
            const std::string text = page;
            const double ms = slowestMs(
                lookup, [&text](const std::string&) { return WebPage(text); }, runs);
            std::printf("%-22s %-27s %8.2f ms\n", lookup.name, name, ms);
            worst = std::max(worst, ms);
        }
    }
    std::printf("worst lookup over hostile pages: %.2f ms\n", worst);
    return 0;
}
