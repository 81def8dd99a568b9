#pragma once

#include "modules/parcel/ParcelRequest.h"
#include <quotera/rate_query.h>

#include <string>

class InternetSession;

inline constexpr const char* kDefaultRateHost = "rates.parcelon.example";
inline constexpr int kParcelPageMaxBytes = 64000;

// The rate servlet's address on the site a host setting names.
std::string servletAddress(const std::string& host);

// Posts one rate request for the parcel and reports a quote for every service the answer page
// prices. The options and the carrier host ("RateHost") are read afresh from this module's
// settings on every call.
void LookupParcelRates(InternetSession& session, RateQuery* query, QuoteCallback callback,
                       const ParcelRoute& route);
