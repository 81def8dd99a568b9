#pragma once

#include "modules/runtime/WebPage.h"

#include <functional>
#include <string>

// How the postal lookups get a calculator page: the carrier binds it to Fetch on the query's
// session; tests can serve fixed pages and see every address asked for.
using PageFetcher = std::function<WebPage(const std::string& url)>;

// The most of one calculator page that is kept.
inline constexpr int kPostalPageBytes = 32000;

// A page counts as fetched only when it arrived with some content: an absent page and a failed
// or empty answer both hold nothing that could be priced or linked.
inline bool PageArrived(const WebPage& page)
{
    return page.isPresent() && !page.text().empty();
}
