#include "modules/runtime/HostSetting.h"

#include "modules/runtime/LookupNote.h"
#include "modules/runtime/ModuleOptions.h"

#include <cstring>

std::string HostSetting::read(const char* name, const char* defaultValue)
{
    const std::string host = ModuleOptions::readText(name, defaultValue);
    if (isValidHost(host))
        return host;
    LookupNote::failed(std::string("the host setting ") + name + " is not a valid host");
    return std::string();
}

bool HostSetting::isValidHost(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || std::strchr("/?#@\\", c) != nullptr)
            return false;
    }
    return true;
}
