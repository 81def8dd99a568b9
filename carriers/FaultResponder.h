#pragma once

#include "carriers/SimulatorOptions.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>

// Turns a page into the misbehaviour asked for on the command line, for reliability tests.
class FaultResponder
{
public:
    static constexpr std::size_t kHugeBytes = 8 * 1024 * 1024;
    static constexpr std::size_t kGarbageBytes = 64 * 1024;
    static constexpr std::chrono::seconds kStallLimit{120};

    // path: only requests for it misbehave (with a query: those whose target begins with it);
    // empty for every request.
    FaultResponder(FaultMode mode, std::string path, const std::atomic<bool>& stopping)
        : m_mode(mode), m_path(std::move(path)), m_stopping(stopping)
    {
    }

    // Fills the response: the page itself when no fault is set for the request.
    void respond(const httplib::Request& request, httplib::Response& response,
                 const std::string& page, const char* contentType) const;

private:
    void respondReset(httplib::Response& response, const std::string& page,
                      const char* contentType) const;
    void respondStall(const httplib::Request& request, httplib::Response& response,
                      const std::string& page, const char* contentType) const;
    static std::string hugeBody(const std::string& page);
    static std::string garbageBody();

    FaultMode m_mode;
    std::string m_path;
    const std::atomic<bool>& m_stopping;
};
