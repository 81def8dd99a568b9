#include "carriers/ConnectionWatch.h"

#include "carriers/RequestLog.h"

namespace {

// The connection the current worker thread serves.
struct ServedConnection
{
    RequestLog* log = nullptr;
    ConnectionWatch::Clock::time_point accepted;
    int clientPort = -1;
};

thread_local ServedConnection t_served;

} // namespace

ConnectionWatch::ConnectionWatch(std::size_t threads, RequestLog& log) : m_pool(threads), m_log(log)
{
}

void ConnectionWatch::enqueue(std::function<void()> task)
{
    // The connection is open from the moment it is accepted, even while it waits for a worker.
    const Clock::time_point accepted = Clock::now();
    m_pool.enqueue([this, accepted, task = std::move(task)] {
        t_served = ServedConnection{&m_log, accepted, -1};
        task();
        if (t_served.clientPort >= 0)
            m_log.writeConnection("close", t_served.clientPort, Clock::now());
        t_served = ServedConnection();
    });
}

void ConnectionWatch::shutdown()
{
    m_pool.shutdown();
}

void ConnectionWatch::requestArrived(int clientPort)
{
    if (!t_served.log || t_served.clientPort >= 0)
        return;
    t_served.clientPort = clientPort;
    t_served.log->writeConnection("open", clientPort, t_served.accepted);
}
