/*
 * Reads the two grab settings from the store's top level, each falling back to its default when
 * missing.
 */
#include "grab/GrabSettings.h"

#include "settings/SettingsSession.h"

GrabSettings GrabSettings::read()
{
    return read(SettingsSession());
}

GrabSettings GrabSettings::read(const SettingsSession& store)
{
    GrabSettings settings;
    // Any non-zero integer means metric.
    settings.metric = store.readInt(QString(), QStringLiteral("Metric"), 0) != 0;
    // As the country list keeps its names: UTF-8.
    settings.originCountry =
        store.readText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA")).toStdString();
    return settings;
}
