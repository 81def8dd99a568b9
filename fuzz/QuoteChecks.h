#pragma once

#include <quotera/rate_query.h>

// Aborts, naming the broken rules, unless the quote slot keeps the rules every reported quote
// keeps (tests/support/QuoteRules.h).
void CheckReportedQuote(const RateQuote& quote);
