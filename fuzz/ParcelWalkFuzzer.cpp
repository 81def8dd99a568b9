// The input as the parcel carrier's answer page, walked as a lookup walks it. The input is the
// link as well, so links of any length and content reach the quote slot.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"
#include "fuzz/QuoteChecks.h"
#include "modules/parcel/ParcelLookup.h"
#include "modules/parcel/ParcelPageWalk.h"
#include "web/WebPage.h"

#include <cstddef>
#include <cstdint>
#include <string>

std::size_t FuzzAcceptedSize()
{
    return kParcelPageMaxBytes;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    WebPage page(input);
    RateQuery query;
    // An odd-sized input stops the walk at its first quote, as a cancelled run does.
    const int stopAfter = size % 2 == 1 ? 1 : kParcelServiceCount + 1;
    int reported = 0;
    walkParcelPage(
        page, &query,
        [&](RateQuery* quoted) {
            FUZZ_CHECK(quoted == &query);
            CheckReportedQuote(quoted->quote);
            ++reported;
            return reported < stopAfter ? 1 : 0;
        },
        input);
    FUZZ_CHECK(reported <= stopAfter && reported <= kParcelServiceCount);
    FUZZ_CHECK(page.scanPosition() >= 0 &&
               static_cast<std::size_t>(page.scanPosition()) <= input.size());
    return 0;
}
