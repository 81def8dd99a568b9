#include "settings/SiteAddress.h"

#include <cctype>

namespace {

const char* const kSeparator = "://";

bool isSchemeCharacter(unsigned char c)
{
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
}

} // namespace

std::string schemeOf(const std::string& address)
{
    const std::size_t end = address.find(kSeparator);
    if (end == std::string::npos || end == 0 ||
        !std::isalpha(static_cast<unsigned char>(address[0])))
        return std::string();
    std::string scheme;
    for (std::size_t index = 0; index < end; ++index) {
        const auto c = static_cast<unsigned char>(address[index]);
        if (!isSchemeCharacter(c))
            return std::string();
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

std::string siteAddress(const std::string& hostSetting)
{
    std::string host = hostSetting;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    const std::string scheme = schemeOf(host);
    if (scheme == "https" || scheme == "http")
        return scheme + host.substr(scheme.size());
    return "http://" + host;
}
