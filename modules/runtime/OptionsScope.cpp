#include "modules/runtime/OptionsScope.h"

namespace {

thread_local SettingsSession* g_current = nullptr;

} // namespace

OptionsScope::OptionsScope() : m_outer(g_current)
{
    g_current = &m_settings;
}

OptionsScope::~OptionsScope()
{
    g_current = m_outer;
}

SettingsSession* OptionsScope::current()
{
    return g_current;
}
