#include "grab/GrabSettings.h"

#include "settings/SettingsStore.h"

GrabSettings GrabSettings::read()
{
    GrabSettings settings;
    settings.metric = SettingsStore::readInt(QString(), QStringLiteral("Metric"), 0) != 0;
    // As the country list keeps its names: UTF-8.
    settings.originCountry =
        SettingsStore::readText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"))
            .toStdString();
    return settings;
}
