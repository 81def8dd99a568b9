#include "modules/runtime/ModuleOptions.h"

#include "modules/runtime/LookupSettings.h"
#include "settings/ModuleFileTitle.h"
#include "settings/SettingsStore.h"

#include <dlfcn.h>

namespace {

QString moduleSection()
{
    return QString::fromStdString(moduleTitle());
}

// During a lookup from the settings it read when it began, otherwise from the store as it is.
template <typename Read> auto fromLookupOrStore(Read read)
{
    if (const SettingsSession* lookup = LookupSettings::current())
        return read(*lookup);
    return read(SettingsSession());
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
    return fromLookupOrStore([name, defaultValue](const SettingsSession& settings) {
        return settings.readInt(moduleSection(), QString::fromUtf8(name), defaultValue);
    });
}

void ModuleOptions::write(const char* name, std::int32_t value)
{
    SettingsStore::writeInt(moduleSection(), QString::fromUtf8(name), value);
}

std::string ModuleOptions::readText(const char* name, const std::string& defaultValue)
{
    return fromLookupOrStore([name, &defaultValue](const SettingsSession& settings) {
        return settings
            .readText(moduleSection(), QString::fromUtf8(name),
                      QString::fromStdString(defaultValue))
            .toStdString();
    });
}

std::int32_t ModuleOptions::readProgramInt(const char* name, std::int32_t defaultValue)
{
    return fromLookupOrStore([name, defaultValue](const SettingsSession& settings) {
        return settings.readInt(QString(), QString::fromUtf8(name), defaultValue);
    });
}
