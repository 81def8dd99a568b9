#pragma once

#include "record/QuoteField.h"
#include <quotera/rate_query.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// What every quote a module reports must keep, whatever the carrier's pages said, so that the
// program can show it: each text field terminated inside its width, a service name, a ship cost
// that is a positive number (only priced services are reported), and insurance and extras costs
// that are numbers. Checked by the conformance test against the simulator and by the fuzz
// targets against any page.
class QuoteRules
{
public:
    // The rules the quote breaks, in words; empty when it keeps them all.
    static std::vector<std::string> faults(const RateQuote& quote)
    {
        if (!QuoteField::isTerminated(quote.serviceName) ||
            !QuoteField::isTerminated(quote.transitTime) ||
            !QuoteField::isTerminated(quote.extrasText) ||
            !QuoteField::isTerminated(quote.detailLink) ||
            !QuoteField::isTerminated(quote.queryLink))
            return {"a text field is not terminated within its width"};
        const std::string service = quote.serviceName;
        std::vector<std::string> found;
        if (service.empty())
            found.push_back("a quote without a service name");
        if (!std::isfinite(quote.shipCost) || quote.shipCost <= 0.0)
            found.push_back(service + ": a ship cost that is not a positive number");
        if (!std::isfinite(quote.insuranceCost) || !std::isfinite(quote.extrasCost))
            found.push_back(service + ": an insurance or extras cost that is not a number");
        return found;
    }
};
