#include "grab/GrabSettings.h"

#include "settings/SettingsStore.h"

GrabSettings GrabSettings::read()
{
    GrabSettings settings;
    settings.metric = SettingsStore::readInt(QString(), QStringLiteral("Metric"), 0) != 0;
    // Country names are 8-bit text, read as Latin-1 by the country list.
    settings.originCountry =
        SettingsStore::readText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"))
            .toLatin1()
            .toStdString();
    return settings;
}
