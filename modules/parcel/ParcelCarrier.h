#pragma once

#include "modules/runtime/CarrierModule.h"

// The parcel carrier: one form post per query, every service priced from the one answer page.
class ParcelCarrier : public Carrier
{
public:
    // Looks both countries up, always both, and returns their positions as the route. Refuses
    // with -1 when the destination is not served, or with the destination's position when only
    // the origin is not.
    std::optional<CarrierRoute> servesShipment(const RateQuery& query,
                                               std::int32_t* refusal) override;
    void lookup(InternetSession& session, const CarrierRoute& route, RateQuery* query,
                QuoteCallback callback) override;
    std::int32_t connections() override;
};
