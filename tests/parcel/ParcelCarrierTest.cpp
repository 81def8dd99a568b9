// Parcelon's carrier object: each lookup posts the route that its own check found, whatever
// other shipment was checked in between.
#include "modules/parcel/ParcelCarrier.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "modules/runtime/ModuleOptions.h"
#include "settings/SettingsStore.h"
#include "tests/support/SettingsSandbox.h"
#include "web/InternetSession.h"

#include <gtest/gtest.h>

namespace {

// Only the country names vary between the queries built here. Post codes, weight and sizes stay
// fixed, so each route check depends on the countries alone.
RateQuery parcel(const char* fromCountry, const char* toCountry)
{
    RateQuery query;
    query.fromCountry = fromCountry;
    query.fromPostCode = "10001";
    query.toCountry = toCountry;
    query.toPostCode = "90210";
    query.weight = 2000;
    query.length = 300;
    query.height = 200;
    query.width = 150;
    return query;
}

// Returns 1 for every quote, so the lookup is never asked to stop early.
std::int32_t keepGoing(RateQuery*)
{
    return 1;
}

TEST(ParcelCarrier, EachLookupPostsTheRouteOfItsOwnCheck)
{
    SettingsSandbox settings;
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    SettingsStore::writeText(QString::fromStdString(moduleTitle()), QStringLiteral("RateHost"),
                             simulator.hostAndPort());

    ParcelCarrier carrier;
    RateQuery toBritain = parcel("USA", "United Kingdom");
    RateQuery fromCanada = parcel("Canada", "USA");
    RateQuery toNowhere = parcel("USA", "Atlantis");
    std::int32_t refusal = 0;
    // The Britain route is kept while two more shipments are checked before it is used. The later
    // lookup therefore shows whether the route still holds what its own check found.
    const std::optional<CarrierRoute> britainRoute = carrier.servesShipment(toBritain, &refusal);
    ASSERT_TRUE(britainRoute);
    // Atlantis is in no table, so the check fails and sets refusal to -1. The Canada check after
    // it succeeds, making the carrier's latest check one with a different origin.
    EXPECT_FALSE(carrier.servesShipment(toNowhere, &refusal));
    EXPECT_EQ(refusal, -1);
    EXPECT_TRUE(carrier.servesShipment(fromCanada, &refusal));

    InternetSession session(kCarrierAgent, std::string(), 5);
    ASSERT_TRUE(session.isOpen());
    // Only the Britain route is looked up. The single logged request must therefore carry US and
    // GB, not Canada.
    carrier.lookup(session, *britainRoute, &toBritain, keepGoing);
    const QStringList log = simulator.logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().contains(QStringLiteral("&origcountry=US&")))
        << log.front().toStdString();
    EXPECT_TRUE(log.front().contains(QStringLiteral("&destcountry=GB&")))
        << log.front().toStdString();
}

} // namespace
