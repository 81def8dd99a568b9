#pragma once

#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on 127.0.0.1 that answers every request, whatever its target, with one fixed
// page, and remembers what it was sent. It serves as a carrier and as a proxy alike: a request
// through a proxy names the full address as its target.
class LoopbackServer
{
public:
    struct SeenRequest
    {
        std::string target;
        std::string userAgent;
        std::string proxyAuthorization;
    };

    explicit LoopbackServer(std::string page);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return m_port; }
    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::vector<SeenRequest> requests() const;

private:
    httplib::Server m_server;
    std::string m_page;
    int m_port = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<SeenRequest> m_requests;
};
