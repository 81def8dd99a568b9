#include "modules/runtime/OptionsScope.h"

#include <algorithm>

namespace {

thread_local OptionsScope* g_current = nullptr;

template <typename Answers, typename Default>
auto findAnswer(Answers& answers, std::string_view name, const Default& defaultValue)
{
    return std::find_if(answers.begin(), answers.end(), [&](const auto& answer) {
        return answer.name == name && answer.defaultValue == defaultValue;
    });
}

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

const std::int32_t* OptionsScope::rememberedInt(std::string_view name,
                                                std::int32_t defaultValue) const
{
    const auto found = findAnswer(m_ints, name, defaultValue);
    return found == m_ints.end() ? nullptr : &found->value;
}

const std::string* OptionsScope::rememberedText(std::string_view name,
                                                std::string_view defaultValue) const
{
    const auto found = findAnswer(m_texts, name, defaultValue);
    return found == m_texts.end() ? nullptr : &found->value;
}

void OptionsScope::rememberInt(std::string_view name, std::int32_t defaultValue, std::int32_t value)
{
    m_ints.push_back({std::string(name), defaultValue, value});
}

void OptionsScope::rememberText(std::string_view name, std::string_view defaultValue,
                                std::string value)
{
    m_texts.push_back({std::string(name), std::string(defaultValue), std::move(value)});
}

void OptionsScope::forget(std::string_view name)
{
    const auto named = [name](const auto& answer) { return answer.name == name; };
    m_ints.erase(std::remove_if(m_ints.begin(), m_ints.end(), named), m_ints.end());
    m_texts.erase(std::remove_if(m_texts.begin(), m_texts.end(), named), m_texts.end());
}
