#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// One internet session of one query: every page of the query is fetched through it. Its
// transfers run on the module's ConnectionPool, which keeps connections (and TLS sessions) from
// page to page and from lookup to lookup, for every lookup of the module on any thread.
//
// Connections: before a session asks for a page from a host it takes a place for it from the
// module's ConnectionGate, and it gives its places back when it closes. One page at a time runs
// on one place; pages side by side run on one easy handle (a lane) each, at most one lane per
// place. So the transfers one loaded module has under way to one host, over all its lookups on
// all threads, never exceed the limit (connectionLimit(), 1 to kMostConnections), and the pool,
// which opens a connection only where no idle one can be taken, keeps no more connections to a
// host than that (its per-host cap is the limit as a second guard). Places are taken at once
// where free; only a session that holds none for the host waits for one, until its lookup's time
// is up. After pages side by side the places are given back, so other lookups of the module get
// their turn; the connections stay in the pool for them.
//
// The time-out T (timeoutSeconds, taken as 1 to 86400) rules every page: a page ends as soon
// as T seconds pass without a byte from the carrier, counted from the moment it is asked for,
// so connecting (the name lookup included) takes at most T as well. And all pages of the
// session end within kLookupTimeouts x T of its opening: a page under way then ends there,
// and no later page is asked for.
class InternetSession
{
public:
    static constexpr int kLookupTimeouts = 4;
    static constexpr int kMostConnections = 16;
    // The environment variable that may name a file of certificate authorities to trust in
    // place of the system's store.
    static constexpr const char* kAuthorityFileVariable = "QUOTERA_CA_FILE";

    // agent: the User-Agent text. proxy: "host:port", or empty to use the system's proxy
    // configuration (the usual proxy environment variables). Sessions on different threads may
    // run at the same time.
    InternetSession(const std::string& agent, const std::string& proxy, long timeoutSeconds);
    ~InternetSession();
    InternetSession(const InternetSession&) = delete;
    InternetSession& operator=(const InternetSession&) = delete;

    bool isOpen() const;
    // Ends the session and gives its places back; nonzero when it was open.
    int close();

    // The most connections to one host (1 to kMostConnections; 1 until set).
    void setConnectionLimit(int connections);
    int connectionLimit() const;

    // Makes sure the session holds a place for a connection to host (its scheme, host and
    // port), waiting for one until the session's time is up; false when it ran out.
    bool holdConnection(const std::string& host);
    // Takes more places for host, where free at once, up to `wanted` (at most the limit);
    // how many the session holds afterwards.
    int widenConnections(const std::string& host, int wanted);
    int connectionsHeld(const std::string& host) const;
    // Gives all the session's places back when it held more than one place for some host since
    // the last call; with one place per host all along it changes nothing.
    void narrowConnections();
    // Gives back the places for host beyond `keep` (at least one is kept).
    void narrowConnections(const std::string& host, int keep);

    // For PageRequest: the client's handles, and the time rules above. Lane 0 is handle();
    // the others are made on first use, with the same session settings.
    void* handle() const;
    void* lane(std::size_t index);
    std::chrono::seconds timeout() const;
    std::chrono::steady_clock::time_point deadline() const;

private:
    void giveBackPlaces();

    struct State;
    std::unique_ptr<State> m_state;
};
