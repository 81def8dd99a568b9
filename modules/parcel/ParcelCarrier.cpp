#include "modules/parcel/ParcelCarrier.h"

#include "modules/parcel/ParcelCountries.h"
#include "modules/parcel/ParcelLookup.h"

bool ParcelCarrier::servesShipment(const RateQuery& query, std::int32_t* refusal)
{
    m_route.origin = FindOriginCountry(query.fromCountry);
    m_route.destination = FindDestinationCountry(query.toCountry);
    if (m_route.origin >= 0 && m_route.destination >= 0)
        return true;
    if (refusal)
        *refusal = m_route.destination;
    return false;
}

void ParcelCarrier::lookup(InternetSession& session, RateQuery* query, QuoteCallback callback)
{
    LookupParcelRates(session, query, callback, m_route);
}

RQMOptionsPage* ParcelCarrier::createOptionsPage(void*)
{
    return nullptr;
}
