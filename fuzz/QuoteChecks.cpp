#include "fuzz/QuoteChecks.h"

#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstring>

namespace {

template <std::size_t N> bool terminatedInside(const char (&field)[N])
{
    return std::memchr(field, '\0', N) != nullptr;
}

} // namespace

void CheckReportedQuote(const RateQuote& quote)
{
    FUZZ_CHECK(terminatedInside(quote.serviceName));
    FUZZ_CHECK(terminatedInside(quote.transitTime));
    FUZZ_CHECK(terminatedInside(quote.extrasText));
    FUZZ_CHECK(terminatedInside(quote.detailLink));
    FUZZ_CHECK(terminatedInside(quote.queryLink));
    FUZZ_CHECK(std::strlen(quote.detailLink) <= 511);
    FUZZ_CHECK(std::strlen(quote.queryLink) <= 511);
    FUZZ_CHECK(quote.serviceName[0] != '\0');
    FUZZ_CHECK(std::isfinite(quote.shipCost) && quote.shipCost > 0.0);
    FUZZ_CHECK(std::isfinite(quote.insuranceCost));
    FUZZ_CHECK(std::isfinite(quote.extrasCost));
}
