/*
 * Checks a reported quote against the shared quote rules, printing every broken rule before the
 * single check that aborts.
 */
#include "fuzz/QuoteChecks.h"

#include "fuzz/FuzzCheck.h"
#include "tests/support/QuoteRules.h"

#include <cstdio>

void CheckReportedQuote(const RateQuote& quote)
{
    const std::vector<std::string> faults = QuoteRules::faults(quote);
    for (const std::string& fault : faults)
        std::fprintf(stderr, "reported quote: %s\n", fault.c_str());
    FUZZ_CHECK(faults.empty());
}
