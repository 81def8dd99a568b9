#pragma once

#include "carriers/FaultResponder.h"
#include "carriers/RequestLog.h"
#include "carriers/SimulatorOptions.h"

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// The loopback HTTP server that answers as the carriers' calculators and the maker's version
// endpoint do, over TLS when the options name a certificate, or with nothing but redirects.
class CarrierServer
{
public:
    // Enough for a burst of clients that each keep a connection open, all taken at once.
    static constexpr int kWorkerThreads = 128;
    static constexpr int kListenBacklog = 128;
    // The longest request body taken; a longer one is refused unread.
    static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

    explicit CarrierServer(const SimulatorOptions& options);

    // Binds 127.0.0.1 (a free port when the option is 0); the port, or -1 on failure (a
    // certificate or key that cannot be read is one).
    int bind(std::string& error);
    // Serves until stop() is called.
    bool serve();
    void stop();

private:
    void configure();
    void handle(const httplib::Request& request, httplib::Response& response);
    void redirect(const httplib::Request& request, httplib::Response& response) const;
    // The extra wait of --delay-jitter-ms for this request.
    int jitterMs(const httplib::Request& request) const;
    // The page for a request and its status; contentType tells HTML from plain text.
    std::string route(const httplib::Request& request, int& status, const char*& contentType) const;

    SimulatorOptions m_options;
    RequestLog m_log;
    std::atomic<bool> m_stopping{false};
    FaultResponder m_faults;
    std::unique_ptr<httplib::Server> m_server;
    int m_listener = -1;
};
