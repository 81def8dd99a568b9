#pragma once

#include <memory>
#include <string>

// One internet session of one query: every page of the query is fetched through it, so its
// connection is kept alive and reused from page to page.
class InternetSession
{
public:
    // agent: the User-Agent text. proxy: "host:port", or empty to use the system's proxy
    // configuration (the usual proxy environment variables). timeoutSeconds: how long a
    // connection may take to be made, and how long a transfer may deliver nothing; a whole page
    // may take four times as long. Sessions on different threads may run at the same time.
    InternetSession(const std::string& agent, const std::string& proxy, long timeoutSeconds);
    ~InternetSession();
    InternetSession(const InternetSession&) = delete;
    InternetSession& operator=(const InternetSession&) = delete;

    bool isOpen() const;
    // Ends the session and its connection; nonzero when it was open.
    int close();

    // The underlying client handle, for Fetch.
    void* handle() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

class WebPage;

// Requests one page over plain HTTP: POST with `body` when it is given, otherwise GET. url is
// "scheme://host[:port]/object" (port 80 when none is given); the object is sent as given,
// except that blanks, control characters and "#" are escaped. The body is kept up to maxBytes,
// whatever the status. The page is absent only when no request could be made (a closed
// session or an address without a host); a failure after that leaves the page holding
// whatever arrived, possibly nothing.
WebPage Fetch(InternetSession& session, const std::string& url, int maxBytes,
              const char* body = nullptr);
