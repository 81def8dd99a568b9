#pragma once

#include <quotera/rate_query.h>

#include <cstdint>
#include <functional>
#include <string>

class WebPage;

// One service of the carrier's answer page.
struct ParcelService
{
    const char* name;        // written to serviceName
    const char* transitTime; // the carrier's promise, fixed per service
    const char* pattern;     // the heading, then the price or the next "Parcelon" heading
};

inline constexpr int kParcelServiceCount = 11;
// In the order the page lists them; the walk finds them only in this order.
extern const ParcelService kParcelServices[kParcelServiceCount];

// Receives each quote; returns 0 to stop the walk.
using QuoteReceiver = std::function<std::int32_t(RateQuery*)>;

// Reads the services from the page top to bottom and reports each that shows a price. link
// (cut to fit) becomes detailLink and queryLink of every quote; extrasText is emptied.
void walkParcelPage(WebPage& page, RateQuery* query, const QuoteReceiver& receiver,
                    const std::string& link);
