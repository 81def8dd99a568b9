#pragma once

#include "settings/SettingsStore.h"
#include "tests/support/TestParcel.h"

#include <QString>

// The parcels and option writes of the tests that run the built Posterna module against the
// simulator.

// 12 oz and 1 lb from New York (zone digit 1) to zone digit 9: every domestic service.
inline RateQuery domesticParcel()
{
    return TestParcel().weighing(340).measuring(305, 254, 254).valued(250);
}

// 2 lb 3 oz to a country of the simulator's group 3; 10 x 6 x 1.5 in, so both flat-rate
// envelopes are offered too.
inline RateQuery internationalParcel()
{
    return TestParcel().measuring(254, 38, 152).to("United Kingdom", "SW1A 1AA").valued(250);
}

inline void writeOption(const char* name, int value)
{
    SettingsStore::writeInt(QStringLiteral("Posterna"), QString::fromUtf8(name), value);
}
