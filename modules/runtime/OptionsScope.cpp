/*
 * Tracks the thread's innermost scope: each constructor becomes current, and each destructor
 * restores the scope it replaced.
 */
#include "modules/runtime/OptionsScope.h"

#include <algorithm>

namespace {

thread_local OptionsScope* g_current = nullptr;

} // namespace

OptionsScope::OptionsScope() : m_outer(g_current)
{
    g_current = this;
}

OptionsScope::~OptionsScope()
{
    g_current = m_outer;
}

OptionsScope* OptionsScope::current()
{
    return g_current;
}

void OptionsScope::forget(std::string_view name)
{
    // Drops this name's remembered answers from every list, whatever default they were asked with,
    // so the next read goes back to the settings.
    std::apply(
        [name](auto&... answers) {
            const auto named = [name](const auto& answer) { return answer.name == name; };
            (answers.erase(std::remove_if(answers.begin(), answers.end(), named), answers.end()),
             ...);
        },
        m_answers);
}
