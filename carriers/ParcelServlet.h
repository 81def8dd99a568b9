#pragma once

#include <httplib.h>

#include <string>

// The parcel carrier's quick-cost servlet: one form post in, one page listing every service.
class ParcelServlet
{
public:
    static std::string answer(const httplib::Request& request);
};
