#pragma once

#include "modules/postal/PageFetcher.h"

#include <map>
#include <string>
#include <vector>

// Stands in for the postal calculators in the lookup tests: serves fixed pages by path and
// keeps every address asked for, in order.
class FixtureCalculator
{
public:
    // Every later request for path ("/speed.asp", "/receipt.asp", "/details.asp") gets body.
    void serve(const std::string& path, const std::string& body) { m_pages[path] = body; }
    // A path not served gets no page at all.
    void withdraw(const std::string& path) { m_pages.erase(path); }

    PageFetcher fetcher();
    const std::vector<std::string>& requests() const { return m_requests; }
    std::vector<std::string> requestsFor(const std::string& path) const;

private:
    std::map<std::string, std::string> m_pages;
    std::vector<std::string> m_requests;
};

// One input field of a domestic answer page, on a line of its own.
std::string FormField(const std::string& name, const std::string& value);
