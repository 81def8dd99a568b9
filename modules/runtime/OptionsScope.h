#pragma once

#include "settings/SettingsSession.h"

// One opening of the settings store for a stretch of a module's work: while an object of this
// class lives, ModuleOptions on the same thread reads the values as they were when it began and
// writes into it, and the writes reach the file together when it ends. A lookup takes one, so
// its options are read once and a change reaches the next lookup; a page storing its options
// takes one, so they are written at once. Outside one every call goes to the store directly.
class OptionsScope
{
public:
    OptionsScope();
    ~OptionsScope();
    OptionsScope(const OptionsScope&) = delete;
    OptionsScope& operator=(const OptionsScope&) = delete;

    // The settings of the scope open on this thread; null outside one.
    static SettingsSession* current();

private:
    SettingsSession m_settings;
    SettingsSession* m_outer;
};
