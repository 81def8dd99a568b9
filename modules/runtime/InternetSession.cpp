#include "modules/runtime/InternetSession.h"

#include "modules/runtime/LookupNote.h"
#include "modules/runtime/PageRequest.h"
#include "modules/runtime/WebPage.h"
#include "settings/SiteAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

struct InternetSession::State
{
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::chrono::seconds timeout{1};
    std::chrono::steady_clock::time_point deadline;
};

namespace {

constexpr long kLongestTimeoutSeconds = 24 * 60 * 60;
constexpr int kMostRedirects = 5;

// Every module carries its own copy of this runtime, but the process has one libcurl with one
// count of initialisations, which is not safe against a concurrent first call on libcurl
// builds without CURL_VERSION_THREADSAFE. Initialising while the module is being loaded is
// safe on any build: the dynamic loader runs one library's initialisers at a time, and before
// any thread can call into the module. Nothing cleans up: other modules may still use libcurl.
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
    // The connection pool belongs to the multi handle, so the session keeps one for all its
    // pages.
    m_state->multi = curl_multi_init();
    if (m_state->multi)
        m_state->easy = curl_easy_init();
    if (m_state->easy)
        applySessionOptions(m_state->easy, agent, proxy, m_state->timeout);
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
    if (m_state->easy)
        curl_easy_cleanup(m_state->easy);
    if (m_state->multi)
        curl_multi_cleanup(m_state->multi);
    m_state->easy = nullptr;
    m_state->multi = nullptr;
    return wasOpen;
}

void* InternetSession::handle() const
{
    return m_state->easy;
}

void* InternetSession::transfers() const
{
    return m_state->multi;
}

std::chrono::seconds InternetSession::timeout() const
{
    return m_state->timeout;
}

std::chrono::steady_clock::time_point InternetSession::deadline() const
{
    return m_state->deadline;
}

namespace {

// What kind of address a redirect is refused for, empty when it is followed. As browsers go
// on: to the same scheme or from http up to https, never down from https nor to any other
// scheme. The address itself is never named: it comes from the carrier and may hold anything.
std::string refusedTarget(const PageRequest& from, const std::string& target)
{
    const std::string scheme = schemeOf(target);
    if (scheme != "http" && scheme != "https")
        return "an address that is not http or https";
    if (scheme == "http" && std::string(from.scheme()) == "https")
        return "a plain http address";
    if (!PageRequest(target).isValid())
        return "an address without a host";
    return std::string();
}

} // namespace

WebPage Fetch(InternetSession& session, const std::string& url, int maxBytes, const char* body)
{
    if (!session.isOpen())
        return WebPage();
    PageRequest request(url);
    if (!request.isValid())
        return WebPage();
    WebPage page;
    for (int redirects = 0;; ++redirects) {
        page = request.perform(session, std::max(0, maxBytes), body);
        const std::string target = request.redirectTarget();
        if (!page.isPresent() || target.empty())
            break;
        const std::string host = request.hostText();
        if (redirects == kMostRedirects) {
            page.setProblem("too many redirects from " + host);
            break;
        }
        const std::string refused = refusedTarget(request, target);
        if (!refused.empty()) {
            page.setProblem("refused the redirect from " + host + " to " + refused);
            break;
        }
        // Browsers ask for a 301, 302 or 303's new address with a GET.
        if (!request.redirectKeepsMethod())
            body = nullptr;
        request = PageRequest(target);
    }
    LookupNote::pageEnded(request.hostText(), page.problem());
    return page;
}
