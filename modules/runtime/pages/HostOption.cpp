/*
 * Keeps both the value as read and the value as edited, so write stores a setting only when the
 * edited text differs from what was read.
 */
#include "modules/runtime/pages/HostOption.h"

#include "modules/runtime/PageLibraryEntry.h"

HostOption::HostOption(const char* name, const char* caption, const char* defaultValue)
    : m_name(name), m_caption(caption), m_default(defaultValue), m_read(defaultValue),
      m_value(defaultValue)
{
}

void HostOption::read(const PageOptionAccess& options)
{
    m_read = options.readText(m_name, m_default);
    m_value = m_read;
}

void HostOption::write(const PageOptionAccess& options) const
{
    if (m_value != m_read)
        options.writeText(m_name, m_value);
}
