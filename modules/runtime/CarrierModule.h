#pragma once

#include "query/rate_query.h"

#include <cstdint>

class InternetSession;

// What a carrier module adds to the shared runtime. The runtime defines the exports (the three
// the program needs and LastQueryNote); each module defines thisCarrier() to return its carrier.
class Carrier
{
public:
    virtual ~Carrier() = default;

    // The checks made before anything touches the network. Returns true when the carrier serves
    // the shipment; otherwise sets *refusal to QueryShipRate's result.
    virtual bool servesShipment(const RateQuery& query, std::int32_t* refusal) = 0;

    // Fetches the carrier's pages through session and reports each quote through callback.
    virtual void lookup(InternetSession& session, RateQuery* query, QuoteCallback callback) = 0;

    // The module's options page, or null when it has none.
    virtual RQMOptionsPage* createOptionsPage(void* parent) = 0;
};

Carrier& thisCarrier();

// The agent text every carrier request carries.
inline constexpr const char* kCarrierAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
