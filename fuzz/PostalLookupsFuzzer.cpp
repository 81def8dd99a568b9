// The input's first byte chooses the calculator, domestic or international, and whether the lookup
// is cancelled at its first quote; the rest is every page that calculator sends. All extras are
// switched on so the follow-up pages are read as well. One lookup an input, not both: each input
// costs half, and the two calculators' pages evolve apart.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"
#include "fuzz/FuzzSettings.h"
#include "fuzz/QuoteChecks.h"
#include "modules/postal/DomesticLookup.h"
#include "modules/postal/InternationalLookup.h"
#include "modules/postal/PageFetcher.h"
#include "modules/runtime/ModuleOptions.h"
#include "modules/runtime/OptionsScope.h"
#include "tests/support/TestParcel.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Quotes of the lookup under way; once the callback has answered 0 no more may come.
int g_reported = 0;
int g_stopAfter = 0;

std::int32_t checkQuote(RateQuery* query)
{
    FUZZ_CHECK(g_reported < g_stopAfter);
    CheckReportedQuote(query->quote);
    ++g_reported;
    return g_reported < g_stopAfter ? 1 : 0;
}

constexpr std::uint8_t kInternationalBit = 1;
constexpr std::uint8_t kCancelBit = 2;

void startLookup(std::uint8_t selector)
{
    g_reported = 0;
    g_stopAfter = (selector & kCancelBit) != 0 ? 1 : 1000;
}

RateQuery shipment(const char* toCountry)
{
    return TestParcel().weighing(1500).to(toCountry, "90210").valued(120.0);
}

} // namespace

std::size_t FuzzAcceptedSize()
{
    return 1 + kPostalPageBytes;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UsePrivateSettings();
    // Insurance, signature confirmation, receipts and a certificate: every extras page is asked
    // for and read.
    ModuleOptions::write("Special", 2);
    ModuleOptions::write("Confirm", 2);
    ModuleOptions::write("Restrict", 1);
    ModuleOptions::write("Return", 1);
    ModuleOptions::write("COM", 2);
    ModuleOptions::write("BPM", 1);
    ModuleOptions::write("MM", 1);
    // The options never change here, so one scope serves every lookup; opening the store for
    // each input would take as long as a small input's lookup.
    static const OptionsScope options;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const PageFetcher fetch = [&input](const std::string&) { return WebPage(input); };

    startLookup(selector);
    if ((selector & kInternationalBit) == 0) {
        RateQuery domestic = shipment("USA");
        PlaceNames places;
        LookupDomestic(fetch, places, &domestic, checkQuote);
        FUZZ_CHECK(g_reported <= 6);
    } else {
        RateQuery international = shipment("Canada");
        LookupInternational(fetch, &international, checkQuote);
        FUZZ_CHECK(g_reported <= 7);
    }
    return 0;
}
