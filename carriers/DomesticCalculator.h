#pragma once

#include <httplib.h>

#include <string>

// The domestic postal calculator: rates page, special-service receipt and detail page.
class DomesticCalculator
{
public:
    // True when the query is the domestic form; the international one shares the path.
    static bool isDomesticQuery(const httplib::Request& request);

    static std::string ratesPage(const httplib::Request& request);
    static std::string receiptPage(const httplib::Request& request);
    static std::string detailsPage(const httplib::Request& request);
};
