#pragma once

#include "modules/runtime/CarrierModule.h"

// The national postal carrier: parcels from "USA" only, to a domestic or an international
// calculator by destination.
class PostalCarrier : public Carrier
{
public:
    // Any route from "USA"; the lookup chooses its calculator by the destination itself.
    std::optional<CarrierRoute> servesShipment(const RateQuery& query,
                                               std::int32_t* refusal) override;
    void lookup(InternetSession& session, const CarrierRoute& route, RateQuery* query,
                QuoteCallback callback) override;
    std::int32_t connections() override;
};
