#pragma once

#include <quotera/rate_query.h>

#include <string>
#include <vector>

// The quotes a lookup reported; the callback answers 0 once stopAfter quotes have come.
class QuoteRecorder
{
public:
    static void reset(int stopAfter = -1);
    static std::int32_t callback(RateQuery* query);
    static const std::vector<RateQuote>& quotes();
    static std::vector<std::string> serviceNames();
};
