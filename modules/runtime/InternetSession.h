#pragma once

#include <chrono>
#include <memory>
#include <string>

// One internet session of one query: every page of the query is fetched through it, so its
// connection is kept alive and reused from page to page.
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

    // agent: the User-Agent text. proxy: "host:port", or empty to use the system's proxy
    // configuration (the usual proxy environment variables). Sessions on different threads may
    // run at the same time.
    InternetSession(const std::string& agent, const std::string& proxy, long timeoutSeconds);
    ~InternetSession();
    InternetSession(const InternetSession&) = delete;
    InternetSession& operator=(const InternetSession&) = delete;

    bool isOpen() const;
    // Ends the session and its connection; nonzero when it was open.
    int close();

    // For PageRequest: the client's handles, and the time rules above.
    void* handle() const;
    void* transfers() const;
    std::chrono::seconds timeout() const;
    std::chrono::steady_clock::time_point deadline() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

class WebPage;

// Requests one page over plain HTTP: POST with `body` when it is given, otherwise GET. url is
// "scheme://host[:port]/object" (port 80 when none is given); the object is sent as given,
// except that blanks, control characters and "#" are escaped. The body is kept up to maxBytes,
// except after a status of 4xx or 5xx. The page is absent when no request was made (a closed
// session, an address without a host, or a session whose time is up); a failure after that
// leaves the page holding whatever arrived, possibly nothing. Either way the page's problem() tells
// what went wrong, and the lookup's note hears of it.
WebPage Fetch(InternetSession& session, const std::string& url, int maxBytes,
              const char* body = nullptr);
