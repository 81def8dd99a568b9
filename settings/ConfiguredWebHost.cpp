#include "settings/ConfiguredWebHost.h"

#include "settings/SettingsSession.h"

QString configuredWebHost()
{
    return configuredWebHost(SettingsSession());
}

QString configuredWebHost(const SettingsSession& store)
{
    // Under the reserved .example domain, so nothing reaches a stranger's server by mistake.
    return store.readText(QString(), QStringLiteral("WebHost"),
                          QStringLiteral("www.kelvane.example"));
}
