#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A proxy on 127.0.0.1 that fails every request in one chosen way, so that a module's handling of
// a broken network can be watched without any network: it reads each request and then answers
// with status 500, answers with bytes that are no HTTP, or never answers at all.
class FaultProxy
{
public:
    enum class Fault
    {
        ServerError, // a complete "500 Internal Server Error" reply, then the connection closes
        Garbage,     // binary bytes that are no HTTP reply, then the connection closes
        Stall,       // the connection stays open and silent until the module gives up
    };

    FaultProxy();
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    bool isRunning() const { return m_port != 0 && m_refusingPort != 0; }
    // "127.0.0.1:PORT", as SetProxy takes it.
    std::string address() const;
    // A loopback address where every connection is refused: bound, so no other program takes the
    // port while the proxy lives, but not listening.
    std::string refusingAddress() const;

    // Closes every open connection and fails the next ones with fault; the count of connections
    // starts again from 0.
    void play(Fault fault);
    int connectionsSeen() const { return m_connectionsSeen; }
    // Waits until no connection is open, at most timeoutMs.
    bool waitUntilIdle(int timeoutMs) const;

private:
    struct Client
    {
        int socket = -1;
        std::string request;
        bool answered = false;
    };

    void run();
    void acceptClient();
    // False when the client is done with and its socket closed.
    bool serve(Client& client);
    void closeAll();

    int m_listener = -1;
    int m_port = 0;
    int m_refusing = -1;
    int m_refusingPort = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connectionsSeen{0};
    std::atomic<int> m_open{0};
    mutable std::mutex m_mutex; // guards m_fault and m_clients
    Fault m_fault = Fault::ServerError;
    std::vector<Client> m_clients;
    std::thread m_thread;
};
