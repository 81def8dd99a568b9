#pragma once

#include "carriers/FaultResponder.h"
#include "carriers/RequestLog.h"
#include "carriers/SimulatorOptions.h"

#include <httplib.h>

#include <atomic>
#include <string>

// The loopback HTTP server that answers as the carriers' calculators and the maker's version
// endpoint do.
class CarrierServer
{
public:
    static constexpr int kWorkerThreads = 32;

    explicit CarrierServer(const SimulatorOptions& options);

    // Binds 127.0.0.1 (a free port when the option is 0); the port, or -1 on failure.
    int bind(std::string& error);
    // Serves until stop() is called.
    bool serve();
    void stop();

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    // The page for a request and its status; contentType tells HTML from plain text.
    std::string route(const httplib::Request& request, int& status, const char*& contentType) const;

    SimulatorOptions m_options;
    RequestLog m_log;
    std::atomic<bool> m_stopping{false};
    FaultResponder m_faults;
    httplib::Server m_server;
};
