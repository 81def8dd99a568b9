/*
 * Fits the parcel module's country tables, options and rate lookup to the Carrier interface.
 */
#include "modules/parcel/ParcelCarrier.h"

#include "modules/parcel/ParcelCountries.h"
#include "modules/parcel/ParcelLookup.h"
#include "modules/parcel/ParcelOptions.h"

std::optional<CarrierRoute> ParcelCarrier::servesShipment(const RateQuery& query,
                                                          std::int32_t* refusal)
{
    // Both countries are looked up before either result is tested.
    const CarrierRoute route{FindOriginCountry(query.fromCountry),
                             FindDestinationCountry(query.toCountry)};
    // Positions are the country's index in its table; -1 means it is not served.
    if (route.origin >= 0 && route.destination >= 0)
        return route;
    // refusal may be null. It gets -1 when the destination is unknown, and the destination's
    // position when only the origin is.
    if (refusal)
        *refusal = route.destination;
    return std::nullopt;
}

std::int32_t ParcelCarrier::connections()
{
    return ParcelOptions::read().connections;
}

void ParcelCarrier::lookup(InternetSession& session, const CarrierRoute& route, RateQuery* query,
                           QuoteCallback callback)
{
    LookupParcelRates(session, query, callback, route);
}
