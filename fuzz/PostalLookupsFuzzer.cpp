// The input as every page the postal calculators send, domestic and international, with all
// extras switched on so the follow-up pages are read as well.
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

// An odd-sized input cancels each lookup at its first quote.
void startLookup(std::size_t inputSize)
{
    g_reported = 0;
    g_stopAfter = inputSize % 2 == 1 ? 1 : 1000;
}

RateQuery shipment(const char* toCountry)
{
    return TestParcel().weighing(1500).to(toCountry, "90210").valued(120.0);
}

} // namespace

std::size_t FuzzAcceptedSize()
{
    return kPostalPageBytes;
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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const PageFetcher fetch = [&input](const std::string&) { return WebPage(input); };

    // Each lookup reads its options once, as the module's export has it do.
    {
        const OptionsScope options;
        RateQuery domestic = shipment("USA");
        PlaceNames places;
        startLookup(size);
        LookupDomestic(fetch, places, &domestic, checkQuote);
        FUZZ_CHECK(g_reported <= 6);
    }
    {
        const OptionsScope options;
        RateQuery international = shipment("Canada");
        startLookup(size);
        LookupInternational(fetch, &international, checkQuote);
        FUZZ_CHECK(g_reported <= 7);
    }
    return 0;
}
