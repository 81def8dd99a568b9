#include "web/InternetSession.h"

#include "web/ConnectionGate.h"
#include "web/ConnectionPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

struct InternetSession::State
{
    CURL* easy = nullptr;
    std::vector<CURL*> extraLanes;
    std::chrono::seconds timeout{1};
    std::chrono::steady_clock::time_point deadline;
    int connectionLimit = 1;
    std::map<std::string, int> placesHeld;
    bool widened = false; // held more than one place for a host since the last narrowing
};

namespace {

constexpr long kLongestTimeoutSeconds = 24 * 60 * 60;

// Every module file carries its own copy of this client, and the program one for its version
// check, but the process has one libcurl with one count of initialisations, which is not safe
// against a concurrent first call on libcurl builds without CURL_VERSION_THREADSAFE. Initialising
// while the binary is being loaded is safe on any build: the loader runs one binary's initialisers
// at a time, and before any thread can call into it. Nothing cleans up: another binary may still
// use libcurl.
struct ClientLibrary
{
    ClientLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
const ClientLibrary g_clientLibrary;

// Settings that hold for every page of the session; the per-page ones are set by Fetch.
void applySessionOptions(CURL* easy, const std::string& agent, const std::string& proxy,
                         std::chrono::seconds timeout)
{
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    // The page's own clock ends a slow connection at the same moment; this only gives the
    // client's reason for it.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout.count()));
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // Certificates are always verified, against the system's store unless the variable names
    // a file of other authorities (a private one for tests and in-house mirrors).
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    const char* authorities = std::getenv(InternetSession::kAuthorityFileVariable);
    if (authorities && *authorities)
        curl_easy_setopt(easy, CURLOPT_CAINFO, authorities);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
#if LIBCURL_VERSION_NUM >= 0x074100
    // A connection idle this long is not taken again, also while the pool is busy.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, ConnectionPool::kIdleSeconds);
#endif
    curl_easy_setopt(easy, CURLOPT_SHARE, ConnectionPool::ofThisBinary().share());
    // An empty proxy leaves the client's default: the usual proxy environment variables.
    if (!proxy.empty())
        curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str());
}

} // namespace

InternetSession::InternetSession(const std::string& agent, const std::string& proxy,
                                 long timeoutSeconds)
    : m_state(std::make_unique<State>())
{
    m_state->timeout = std::chrono::seconds(std::clamp(timeoutSeconds, 1L, kLongestTimeoutSeconds));
    m_state->deadline = std::chrono::steady_clock::now() + kLookupTimeouts * m_state->timeout;
    m_state->easy = curl_easy_init();
    if (m_state->easy) {
        ConnectionPool::ofThisBinary().sessionOpened();
        applySessionOptions(m_state->easy, agent, proxy, m_state->timeout);
    }
}

InternetSession::~InternetSession()
{
    close();
}

bool InternetSession::isOpen() const
{
    return m_state->easy != nullptr;
}

int InternetSession::close()
{
    const int wasOpen = isOpen() ? 1 : 0;
    for (CURL* lane : m_state->extraLanes)
        curl_easy_cleanup(lane);
    m_state->extraLanes.clear();
    if (m_state->easy) {
        curl_easy_cleanup(m_state->easy);
        ConnectionPool::ofThisBinary().sessionClosed();
    }
    m_state->easy = nullptr;
    giveBackPlaces();
    return wasOpen;
}

void InternetSession::giveBackPlaces()
{
    for (const auto& [host, places] : m_state->placesHeld)
        ConnectionGate::ofThisBinary().release(host, places);
    m_state->placesHeld.clear();
}

void InternetSession::setConnectionLimit(int connections)
{
    m_state->connectionLimit = std::clamp(connections, 1, kMostConnections);
    ConnectionPool::ofThisBinary().setHostLimit(m_state->connectionLimit);
}

int InternetSession::connectionLimit() const
{
    return m_state->connectionLimit;
}

bool InternetSession::holdConnection(const std::string& host)
{
    int& held = m_state->placesHeld[host];
    if (held > 0)
        return true;
    if (!ConnectionGate::ofThisBinary().acquire(host, m_state->connectionLimit, m_state->deadline))
        return false;
    held = 1;
    return true;
}

int InternetSession::widenConnections(const std::string& host, int wanted)
{
    int& held = m_state->placesHeld[host];
    const int goal = std::min(wanted, m_state->connectionLimit);
    if (held < goal)
        held +=
            ConnectionGate::ofThisBinary().tryAcquire(host, m_state->connectionLimit, goal - held);
    m_state->widened = m_state->widened || held > 1;
    return held;
}

int InternetSession::connectionsHeld(const std::string& host) const
{
    const auto entry = m_state->placesHeld.find(host);
    return entry == m_state->placesHeld.end() ? 0 : entry->second;
}

void InternetSession::narrowConnections()
{
    // The connections stay in the module's pool for whichever lookup takes the places next.
    if (m_state->widened)
        giveBackPlaces();
    m_state->widened = false;
}

void InternetSession::narrowConnections(const std::string& host, int keep)
{
    const auto entry = m_state->placesHeld.find(host);
    const int kept = std::max(1, keep);
    if (entry == m_state->placesHeld.end() || entry->second <= kept)
        return;
    ConnectionGate::ofThisBinary().release(host, entry->second - kept);
    entry->second = kept;
}

void* InternetSession::handle() const
{
    return m_state->easy;
}

void* InternetSession::lane(std::size_t index)
{
    if (index == 0 || !m_state->easy)
        return m_state->easy;
    while (m_state->extraLanes.size() < index) {
        CURL* copy = curl_easy_duphandle(m_state->easy);
        if (!copy)
            return nullptr;
        m_state->extraLanes.push_back(copy);
    }
    return m_state->extraLanes[index - 1];
}

std::chrono::seconds InternetSession::timeout() const
{
    return m_state->timeout;
}

std::chrono::steady_clock::time_point InternetSession::deadline() const
{
    return m_state->deadline;
}
