#pragma once

#include "settings/SettingsSession.h"

// The settings as they are when a lookup begins, read once for the whole lookup: while an
// object of this class lives, ModuleOptions on the same thread reads from it. Each lookup takes
// its own, so a change between two lookups reaches the next one; outside a lookup (the options
// page) every read and write goes to the store directly.
class LookupSettings
{
public:
    LookupSettings();
    ~LookupSettings();
    LookupSettings(const LookupSettings&) = delete;
    LookupSettings& operator=(const LookupSettings&) = delete;

    // The settings of the lookup running on this thread; null outside one.
    static const SettingsSession* current();

private:
    SettingsSession m_settings;
    const SettingsSession* m_outer;
};
