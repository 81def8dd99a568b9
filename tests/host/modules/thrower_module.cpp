// A careless module that lets an exception out of QueryShipRate.
#include "query/rate_query.h"

#include <stdexcept>

RQM_EXPORT std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback);

std::int32_t QueryShipRate(RateQuery*, QuoteCallback)
{
    throw std::runtime_error("no rates today");
}
