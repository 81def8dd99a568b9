#pragma once

#include <quotera/rate_query.h>

#include <string>

// url for a quote's link field: empty when it does not fit there, since a cut link would show
// another page.
inline std::string wholeLinkOrEmpty(const std::string& url)
{
    return url.size() < static_cast<std::size_t>(RateQuote::kLinkText) ? url : std::string();
}
