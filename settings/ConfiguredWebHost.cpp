#include "settings/ConfiguredWebHost.h"

#include "settings/SettingsStore.h"

QString ConfiguredWebHost()
{
    // Under the reserved .example domain, so nothing reaches a stranger's server by mistake.
    return SettingsStore::readText(QString(), QStringLiteral("WebHost"),
                                   QStringLiteral("www.kelvane.example"));
}
