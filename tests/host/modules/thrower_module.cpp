// A careless module that lets an exception out of SetProxy and QueryShipRate. Its note must never
// be asked for after that.
#include <quotera/rate_query.h>

#include <stdexcept>

RQM_EXPORT void SetProxy(const char* proxy);
RQM_EXPORT std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback);
RQM_EXPORT const char* LastQueryNote();

void SetProxy(const char*)
{
    throw std::runtime_error("no proxy today");
}

std::int32_t QueryShipRate(RateQuery*, QuoteCallback)
{
    throw std::runtime_error("no rates today");
}

const char* LastQueryNote()
{
    return "asked after QueryShipRate threw";
}
