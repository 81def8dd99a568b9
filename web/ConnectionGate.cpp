/*
 * Keeps per-host counts of places taken and acquire() calls waiting, under one mutex. acquire()
 * blocks on a condition variable until a place frees or its deadline passes, and tryAcquire()
 * never blocks. release() lowers the count and wakes every waiter to recheck.
 */
#include "web/ConnectionGate.h"

#include <algorithm>

ConnectionGate& ConnectionGate::ofThisBinary()
{
    // Destroyed when the module is unloaded or at the program's exit; no lookup runs by then.
    static ConnectionGate gate;
    return gate;
}

bool ConnectionGate::acquire(const std::string& host, int limit, Clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // operator[] creates zero entries for a new host; std::map nodes do not move, so the
    // references outlast the wait.
    int& taken = m_taken[host];
    int& waiting = m_waiting[host];
    ++waiting;
    const bool freed =
        m_placeFreed.wait_until(lock, deadline, [&taken, limit] { return taken < limit; });
    --waiting;
    if (!freed)
        return false;
    ++taken;
    return true;
}

int ConnectionGate::tryAcquire(const std::string& host, int limit, int wanted)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    int& taken = m_taken[host];
    // Waiting acquire() calls count as taken: limit 4, taken 2, one waiting and wanted 3 grants 1.
    const int granted = std::clamp(limit - taken - m_waiting[host], 0, std::max(0, wanted));
    taken += granted;
    return granted;
}

void ConnectionGate::release(const std::string& host, int count)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto entry = m_taken.find(host);
        if (entry == m_taken.end())
            return;
        // Kept at zero rather than erased: a waiting acquire() holds on to the entry.
        entry->second = std::max(0, entry->second - count);
    }
    // The notify comes after the lock is released.
    m_placeFreed.notify_all();
}

int ConnectionGate::taken(const std::string& host)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto entry = m_taken.find(host);
    return entry == m_taken.end() ? 0 : entry->second;
}

int ConnectionGate::waiting(const std::string& host)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto entry = m_waiting.find(host);
    return entry == m_waiting.end() ? 0 : entry->second;
}
