// A module that offers QueryShipRate alone.
#include <quotera/rate_query.h>

RQM_EXPORT std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback);

std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback)
{
    SetQuoteText(query->quote.serviceName, "NoProxy Standard");
    query->quote.shipCost = 3.0;
    // The callback's answer is ignored, so one quote is always reported, even when the callback
    // returns 0.
    callback(query);
    return 5;
}
