/*
 * Checks a carrier host setting before any request uses it. read() takes the text from
 * ModuleOptions; on failure it reports the setting's name to LookupNote and returns an empty text.
 * isValidHost() drops an http or https scheme and any trailing slashes, rejects bytes that cannot
 * belong to a host part, and leaves the port to hasValidPort.
 */
#include "modules/runtime/HostSetting.h"

#include "modules/runtime/LookupNote.h"
#include "modules/runtime/ModuleOptions.h"
#include "settings/SiteAddress.h"

#include <cstring>

namespace {

// No port, or one from 1 to 65535 after the last colon outside "[...]" (an IPv6 address's own
// colons). Another port could only end as a failed connection that names no setting.
bool hasValidPort(const std::string& host)
{
    const std::size_t colon = host.rfind(':');
    // A ']' after the last colon means that colon belongs to an IPv6 address: "[::1]" has no port,
    // while "[::1]:8080" gives "8080".
    if (colon == std::string::npos || host.find(']', colon) != std::string::npos)
        return true;
    const std::string port = host.substr(colon + 1);
    // At most five digits keeps std::stoi from overflowing; "host:" gives an empty port and fails.
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int number = std::stoi(port);
    return number >= 1 && number <= 65535;
}

} // namespace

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
    std::string host = text;
    const std::string scheme = schemeOf(host);
    if (!scheme.empty()) {
        if (scheme != "http" && scheme != "https")
            return false;
        host.erase(0, scheme.size() + 3);
    }
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.empty())
        return false;
    for (const char c : host) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || std::strchr("/?#@\\", c) != nullptr)
            return false;
    }
    return hasValidPort(host);
}
