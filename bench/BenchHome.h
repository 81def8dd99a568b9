#pragma once

#include "settings/SettingsStore.h"

#include <QString>

// The home the benchmarks quote from: New York, so every domestic service of the simulator
// answers.
inline void pointHomeAtNewYork()
{
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
}
