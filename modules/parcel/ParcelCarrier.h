#pragma once

#include "modules/parcel/ParcelRequest.h"
#include "modules/runtime/CarrierModule.h"

// The parcel carrier: one form post per query, every service priced from the one answer page.
class ParcelCarrier : public Carrier
{
public:
    // Looks both countries up, always both, and keeps their positions for the lookup. Refuses
    // with -1 when the destination is not served, or with the destination's position when only
    // the origin is not.
    bool servesShipment(const RateQuery& query, std::int32_t* refusal) override;
    void lookup(InternetSession& session, RateQuery* query, QuoteCallback callback) override;
    RQMOptionsPage* createOptionsPage(void* parent) override;

private:
    ParcelRoute m_route;
};
