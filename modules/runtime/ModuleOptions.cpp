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

std::int32_t readIntFrom(const SettingsSession& settings, const char* name,
                         std::int32_t defaultValue)
{
    return settings.readInt(moduleSection(), QString::fromUtf8(name), defaultValue);
}

std::string readTextFrom(const SettingsSession& settings, const char* name,
                         const std::string& defaultValue)
{
    return settings
        .readText(moduleSection(), QString::fromUtf8(name), QString::fromStdString(defaultValue))
        .toStdString();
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
    OptionsScope* scope = OptionsScope::current();
    if (!scope)
        return readIntFrom(SettingsSession(), name, defaultValue);
    if (const std::int32_t* remembered = scope->rememberedInt(name, defaultValue))
        return *remembered;
    const std::int32_t value = readIntFrom(scope->settings(), name, defaultValue);
    scope->rememberInt(name, defaultValue, value);
    return value;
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
    OptionsScope* scope = OptionsScope::current();
    if (!scope)
        return readTextFrom(SettingsSession(), name, defaultValue);
    if (const std::string* remembered = scope->rememberedText(name, defaultValue))
        return *remembered;
    std::string value = readTextFrom(scope->settings(), name, defaultValue);
    scope->rememberText(name, defaultValue, value);
    return value;
}

std::int32_t ModuleOptions::readProgramInt(const char* name, std::int32_t defaultValue)
{
    return inScopeOrStore([name, defaultValue](const SettingsSession& settings) {
        return settings.readInt(QString(), QString::fromUtf8(name), defaultValue);
    });
}
