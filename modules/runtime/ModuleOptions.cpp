#include "modules/runtime/ModuleOptions.h"

#include "modules/runtime/OptionsScope.h"
#include "settings/ModuleFileTitle.h"

#include <dlfcn.h>

namespace {

QString moduleSection()
{
    return QString::fromStdString(moduleTitle());
}

// Inside an options scope through its settings, otherwise through the store as it is now.
template <typename Use> auto inScopeOrStore(Use use)
{
    if (OptionsScope* scope = OptionsScope::current())
        return use(scope->settings());
    SettingsSession store;
    return use(store);
}

// A scope answers what it has already been asked by name and default; a lookup asks for some
// options again for every page it builds.
template <typename Value, typename Read>
Value readOption(const char* name, const Value& defaultValue, Read read)
{
    OptionsScope* scope = OptionsScope::current();
    if (!scope)
        return read(SettingsSession());
    if (const Value* remembered = scope->remembered(name, defaultValue))
        return *remembered;
    Value value = read(scope->settings());
    scope->remember(name, defaultValue, value);
    return value;
}

} // namespace

const std::string& moduleTitle()
{
    // Taken from the file this code was loaded from, so a renamed module reads and writes
    // its options under its new name.
    static const std::string title = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&moduleSection), &info) == 0 || !info.dli_fname)
            return std::string();
        return moduleFileTitle(info.dli_fname);
    }();
    return title;
}

std::int32_t ModuleOptions::read(const char* name, std::int32_t defaultValue)
{
    return readOption(name, defaultValue, [&](const SettingsSession& settings) {
        return settings.readInt(moduleSection(), QString::fromUtf8(name), defaultValue);
    });
}

void ModuleOptions::write(const char* name, std::int32_t value)
{
    if (OptionsScope* scope = OptionsScope::current())
        scope->forget(name);
    inScopeOrStore([name, value](SettingsSession& settings) {
        settings.writeInt(moduleSection(), QString::fromUtf8(name), value);
    });
}

std::string ModuleOptions::readText(const char* name, const std::string& defaultValue)
{
    return readOption(name, defaultValue, [&](const SettingsSession& settings) {
        return settings
            .readText(moduleSection(), QString::fromUtf8(name),
                      QString::fromStdString(defaultValue))
            .toStdString();
    });
}

void ModuleOptions::writeText(const char* name, const std::string& value)
{
    if (OptionsScope* scope = OptionsScope::current())
        scope->forget(name);
    inScopeOrStore([name, &value](SettingsSession& settings) {
        settings.writeText(moduleSection(), QString::fromUtf8(name), QString::fromStdString(value));
    });
}

std::int32_t ModuleOptions::readProgramInt(const char* name, std::int32_t defaultValue)
{
    return inScopeOrStore([name, defaultValue](const SettingsSession& settings) {
        return settings.readInt(QString(), QString::fromUtf8(name), defaultValue);
    });
}
