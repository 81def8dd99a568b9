#include "modules/runtime/InternetSession.h"

#include "modules/runtime/PageRequest.h"
#include "modules/runtime/WebPage.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

struct InternetSession::State
{
    CURL* easy = nullptr;
};

namespace {

constexpr long kWholePageTimeouts = 4;
constexpr long kLongestTimeoutSeconds = 24 * 60 * 60;

void initialiseCurlOnce()
{
    // Global start-up is not safe against a concurrent first session on another thread.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Settings that hold for every page of the session; the per-page ones are set by Fetch.
void applySessionOptions(CURL* easy, const std::string& agent, const std::string& proxy,
                         long timeoutSeconds)
{
    // Zero would mean "wait forever" to the client library.
    const long seconds = std::clamp(timeoutSeconds, 1L, kLongestTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, seconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
    // A server that trickles a byte now and then would otherwise hold the query for hours.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, seconds * kWholePageTimeouts);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP));
#endif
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
    initialiseCurlOnce();
    m_state->easy = curl_easy_init();
    if (m_state->easy)
        applySessionOptions(m_state->easy, agent, proxy, timeoutSeconds);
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
    if (!m_state->easy)
        return 0;
    curl_easy_cleanup(m_state->easy);
    m_state->easy = nullptr;
    return 1;
}

void* InternetSession::handle() const
{
    return m_state->easy;
}

WebPage Fetch(InternetSession& session, const std::string& url, int maxBytes, const char* body)
{
    if (!session.isOpen())
        return WebPage();
    PageRequest request(url);
    if (!request.isValid())
        return WebPage();
    return request.perform(static_cast<CURL*>(session.handle()), std::max(0, maxBytes), body);
}
