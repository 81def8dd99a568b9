#pragma once

#include <string>

// The address of a site as a host setting names it, without a path: "https://host[:port]"
// stays as written and is reached over TLS; "http://host[:port]" and a bare "host[:port]" are
// plain http. Slashes at the end are dropped, so a path can follow.
std::string siteAddress(const std::string& hostSetting);

// The scheme of an address in lower case ("http", "https", "ftp", ...), empty when the address
// does not begin with one followed by "://".
std::string schemeOf(const std::string& address);
