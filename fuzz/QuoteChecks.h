#pragma once

#include "query/rate_query.h"

// Aborts unless the quote slot is fit to hand to the program: every text field terminated
// inside its width (links so at most 511 characters), every amount finite and the ship cost
// positive, as only priced services are reported.
void CheckReportedQuote(const RateQuote& quote);
