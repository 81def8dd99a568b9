/*
 * Nests lookup settings per thread: each object installs its own SettingsSession as current and
 * restores the outer one when destroyed.
 */
#include "modules/runtime/LookupSettings.h"

namespace {

thread_local const SettingsSession* g_current = nullptr;

} // namespace

LookupSettings::LookupSettings() : m_outer(g_current)
{
    g_current = &m_settings;
}

LookupSettings::~LookupSettings()
{
    g_current = m_outer;
}

const SettingsSession* LookupSettings::current()
{
    return g_current;
}
