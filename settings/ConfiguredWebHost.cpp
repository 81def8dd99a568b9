#include "settings/ConfiguredWebHost.h"

#include "settings/SettingsSession.h"

QString ConfiguredWebHost()
{
    return ConfiguredWebHost(SettingsSession());
}

QString ConfiguredWebHost(const SettingsSession& store)
{
    // Under the reserved .example domain, so nothing reaches a stranger's server by mistake.
    return store.readText(QString(), QStringLiteral("WebHost"),
                          QStringLiteral("www.kelvane.example"));
}
