#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>

class RequestLog;

// Tells the request log when each client connection opened and closed. The server library
// reports neither, but it serves each accepted connection as one task of its worker queue, so
// a queue that wraps every task sees both ends; the connection's client port becomes known
// with its first request. A connection that closes before sending a request is not logged.
class ConnectionWatch : public httplib::TaskQueue
{
public:
    using Clock = std::chrono::steady_clock;

    ConnectionWatch(std::size_t threads, RequestLog& log);

    void enqueue(std::function<void()> task) override;
    void shutdown() override;

    // Called by the request handler on the connection's worker thread: logs the connection's
    // opening with its first request.
    static void requestArrived(int clientPort);

private:
    httplib::ThreadPool m_pool;
    RequestLog& m_log;
};
