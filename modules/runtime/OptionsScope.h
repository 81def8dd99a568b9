#pragma once

#include "settings/SettingsSession.h"

#include <cstdint>
#include <string>
#include <string_view>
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

    const std::int32_t* rememberedInt(std::string_view name, std::int32_t defaultValue) const;
    const std::string* rememberedText(std::string_view name, std::string_view defaultValue) const;
    void rememberInt(std::string_view name, std::int32_t defaultValue, std::int32_t value);
    void rememberText(std::string_view name, std::string_view defaultValue, std::string value);
    void forget(std::string_view name);

private:
    template <typename Value> struct Answer
    {
        std::string name;
        Value defaultValue;
        Value value;
    };

    SettingsSession m_settings;
    OptionsScope* m_outer;
    // A module has a handful of options: a list searched in place costs no allocation.
    std::vector<Answer<std::int32_t>> m_ints;
    std::vector<Answer<std::string>> m_texts;
};
