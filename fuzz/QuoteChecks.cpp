#include "fuzz/QuoteChecks.h"

#include "fuzz/FuzzCheck.h"
#include "query/QuoteField.h"

#include <cmath>
#include <cstring>

void CheckReportedQuote(const RateQuote& quote)
{
    FUZZ_CHECK(QuoteField::isTerminated(quote.serviceName));
    FUZZ_CHECK(QuoteField::isTerminated(quote.transitTime));
    FUZZ_CHECK(QuoteField::isTerminated(quote.extrasText));
    FUZZ_CHECK(QuoteField::isTerminated(quote.detailLink));
    FUZZ_CHECK(QuoteField::isTerminated(quote.queryLink));
    FUZZ_CHECK(std::strlen(quote.detailLink) <= 511);
    FUZZ_CHECK(std::strlen(quote.queryLink) <= 511);
    FUZZ_CHECK(quote.serviceName[0] != '\0');
    FUZZ_CHECK(std::isfinite(quote.shipCost) && quote.shipCost > 0.0);
    FUZZ_CHECK(std::isfinite(quote.insuranceCost));
    FUZZ_CHECK(std::isfinite(quote.extrasCost));
}
