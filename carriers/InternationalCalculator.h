#pragma once

#include <httplib.h>

#include <string>

// The international postal calculator: rates page and insurance detail page.
class InternationalCalculator
{
public:
    static std::string ratesPage(const httplib::Request& request);
    static std::string detailsPage(const httplib::Request& request);
};
