#pragma once

#include <QString>

class SettingsSession;

// The maker's web host (a host name or host:port) from the setting "WebHost": the version
// check, the product and bug pages and the web-shop script's comments all name it.
QString configuredWebHost();
// The same, from settings already open.
QString configuredWebHost(const SettingsSession& store);
