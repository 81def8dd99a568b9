#pragma once

#include "modules/runtime/CarrierModule.h"

// Carriers a shop adds itself: every rate sheet of the sheet folder is one carrier service,
// priced offline. Each sheet that serves the parcel gives one quote, in the order of the file
// names; each that does not says why in the lookup's note.
class RateSheetsCarrier : public OfflineCarrier
{
public:
    // Every route: whether a sheet serves it is the sheet's to say.
    std::optional<CarrierRoute> servesShipment(const RateQuery& query,
                                               std::int32_t* refusal) override;
    void quote(const CarrierRoute& route, RateQuery* query, QuoteCallback callback) override;
};
