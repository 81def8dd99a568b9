#pragma once

#include "settings/SettingsSession.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// One opening of the settings store for a stretch of a module's work: while an object of this
// class lives, ModuleOptions on the same thread reads the values as they were when it began and
// writes into it, and the writes reach the file together when it ends. A lookup takes one, so
// its options are read once and a change reaches the next lookup; a page storing its options
// takes one, so they are written at once. Outside one every call goes to the store directly.
//
// The scope also remembers each answer it gave, by option name and default, since a lookup asks
// for some options again for every page it builds; a write through the scope forgets the name.
class OptionsScope
{
public:
    OptionsScope();
    ~OptionsScope();
    OptionsScope(const OptionsScope&) = delete;
    OptionsScope& operator=(const OptionsScope&) = delete;

    // The scope open on this thread; null outside one.
    static OptionsScope* current();

    SettingsSession& settings() { return m_settings; }

    // Value: std::int32_t or std::string, the two kinds of module option.
    template <typename Value>
    const Value* remembered(std::string_view name, const Value& defaultValue) const
    {
        const auto& answers = std::get<Answers<Value>>(m_answers);
        const auto found = std::find_if(answers.begin(), answers.end(), [&](const auto& answer) {
            return answer.name == name && answer.defaultValue == defaultValue;
        });
        return found == answers.end() ? nullptr : &found->value;
    }
    template <typename Value>
    void remember(std::string_view name, const Value& defaultValue, const Value& value)
    {
        std::get<Answers<Value>>(m_answers).push_back({std::string(name), defaultValue, value});
    }
    void forget(std::string_view name);

private:
    template <typename Value> struct Answer
    {
        std::string name;
        Value defaultValue;
        Value value;
    };

    template <typename Value> using Answers = std::vector<Answer<Value>>;

    SettingsSession m_settings;
    OptionsScope* m_outer;
    // A module has a handful of options: lists searched in place cost no allocation.
    std::tuple<Answers<std::int32_t>, Answers<std::string>> m_answers;
};
