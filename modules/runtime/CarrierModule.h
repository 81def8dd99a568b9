#pragma once

#include "modules/runtime/ConnectionsOption.h"
#include <quotera/rate_query.h>

#include <cstdint>
#include <optional>

class InternetSession;

// Where a served shipment goes, in the carrier's own terms (for Parcelon, positions in its country
// tables). servesShipment finds it and lookup is given it back, so nothing of one query is kept in
// the module between the two calls.
struct CarrierRoute
{
    std::int32_t origin = -1;
    std::int32_t destination = -1;
};

// What a carrier module adds to the shared runtime. The runtime defines the exports (the three
// the program needs, LastQueryNote, QuoteInsuranceNote and ModuleFlags); each module defines
// thisCarrier() to return its carrier and thisCarrierPageLibrary() to name the library that makes
// its options page.
class Carrier
{
public:
    virtual ~Carrier() = default;

    // The checks made before anything touches the network. Returns the route when the carrier
    // serves the shipment; otherwise nothing, with *refusal set to QueryShipRate's result.
    virtual std::optional<CarrierRoute> servesShipment(const RateQuery& query,
                                                       std::int32_t* refusal) = 0;

    // Fetches the carrier's pages for route, as servesShipment found it for this query, through
    // session and reports each quote through callback.
    virtual void lookup(InternetSession& session, const CarrierRoute& route, RateQuery* query,
                        QuoteCallback callback) = 0;

    // The module's "Connections" option, read with its other options for each lookup.
    virtual std::int32_t connections() { return ConnectionsOption::read(); }

    // Whether lookup reaches the carrier over the network; see OfflineCarrier.
    virtual bool usesNetwork() const { return true; }
};

// A carrier that quotes from what it has at hand (rate cards in files), so the runtime opens no
// internet session for it and ignores the proxy.
class OfflineCarrier : public Carrier
{
public:
    // Reports each quote of a served shipment through callback.
    virtual void quote(const CarrierRoute& route, RateQuery* query, QuoteCallback callback) = 0;

    bool usesNetwork() const final { return false; }
    void lookup(InternetSession&, const CarrierRoute& route, RateQuery* query,
                QuoteCallback callback) final
    {
        quote(route, query, callback);
    }
};

Carrier& thisCarrier();
// The file name of the library beside the module that makes its options page (see
// PageLibraryEntry.h), or null when the module has no page. The page's code lives there, so that
// a module loaded for a lookup maps no widget toolkit.
const char* thisCarrierPageLibrary();

// The agent text every carrier request carries.
inline constexpr const char* kCarrierAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
