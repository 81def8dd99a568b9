#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

// The places this binary has for connections to each carrier host, shared by every lookup it
// runs, on whatever thread. A session takes a place before it may open a connection to a host
// and gives its places back when it closes its connections, so however many lookups run at once,
// no more than the limit are open to one host. Every binary that carries the HTTP client (each
// module file, and the program for its version check) has a gate of its own, so the limit is per
// module.
class ConnectionGate
{
public:
    using Clock = std::chrono::steady_clock;

    static ConnectionGate& ofThisBinary();

    // Takes one place for host, waiting while all `limit` of them are taken. False when
    // deadline passed first.
    bool acquire(const std::string& host, int limit, Clock::time_point deadline);
    // Takes up to `wanted` places for host that are free at once and that no acquire() is
    // waiting for; how many it took. A lookup waiting for its first place thus goes before
    // another lookup's extra pages.
    int tryAcquire(const std::string& host, int limit, int wanted);
    void release(const std::string& host, int count);
    // The places taken for host at this moment, and the acquire() calls waiting for one.
    int taken(const std::string& host);
    int waiting(const std::string& host);

private:
    std::mutex m_mutex;
    std::condition_variable m_placeFreed;
    std::map<std::string, int> m_taken;
    std::map<std::string, int> m_waiting; // acquire() calls waiting, by host
};
