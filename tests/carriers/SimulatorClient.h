#pragma once

#include <string>

// Talks to a running carrier simulator the way the carrier modules do: the fixed form content
// type and language on every request, "Content-length: 0" on a GET.
class SimulatorClient
{
public:
    struct Reply
    {
        int status = 0; // 0: no answer
        std::string body;
    };

    // What arrived on a raw connection before the server closed it or the wait ran out.
    struct RawReply
    {
        std::string headers;
        std::string body;
        bool closedByServer = false;
    };

    explicit SimulatorClient(int port) : m_port(port) {}

    Reply get(const std::string& target) const;
    Reply post(const std::string& path, const std::string& body) const;
    // Sends a GET on a fresh socket and collects what comes back within waitMs.
    RawReply rawGet(const std::string& target, int waitMs) const;

private:
    int m_port;
};
