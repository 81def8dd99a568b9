#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <vector>

class PageTransfer;

// The connections of this copy of the HTTP client (one copy per module file, so one pool per
// loaded module, and one in the program for its version check), kept from lookup to lookup. Every
// session of the module, on any thread, sends its transfers through the pool: one worker thread
// drives them all on one client pool, so a finished transfer's connection, and its TLS session,
// serve the next transfer to that host, whichever lookup asks. The client opens at most hostLimit
// connections to one host and takes an idle one before it opens another; a kept connection the
// carrier has closed meanwhile is replaced by a fresh one without failing the page.
//
// Idle connections close once no transfer has run for kIdleSeconds (or for less, when a carrier
// says in a Keep-Alive header that it keeps connections for less); the worker ends with them, so
// an idle pool holds neither a connection nor a thread. The pool of a module is destroyed when
// the module is unloaded, or at the program's exit: that closes every connection and stops the
// worker at once, waiting for no carrier.
class ConnectionPool
{
public:
    static constexpr long kIdleSeconds = 30;

    static ConnectionPool& ofThisBinary();

    ConnectionPool();
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // For sessions: the TLS sessions and host names that every handle of the pool shares, and
    // the count of sessions that may still send transfers.
    CURLSH* share() const;
    void sessionOpened();
    void sessionClosed();

    // The most connections to one host; the latest session's limit holds for all.
    void setHostLimit(int connections);

    // Puts transfer (set up on its handle) under way; when the pool is closed it ends at once.
    void start(PageTransfer& transfer);
    // Waits until at least one of underWay has ended.
    void waitForAnyEnd(const std::vector<PageTransfer*>& underWay);
    // Ends transfer at once when it is still under way (its connection is then closed, not
    // kept) and takes it off the pool; the handle is the caller's again.
    void finish(PageTransfer& transfer);

    // Closes every idle connection now (they would close on their own after the idle time).
    void closeIdle();
    // Ends everything, as described above. Transfers started later end at once.
    void close();

private:
    struct State;
    void work();

    State* m_state; // left behind, inert, when sessions still run at exit
};
