#pragma once

#include "web/PageRequest.h"
#include "web/WebPage.h"

#include <string>

class InternetSession;

// One page asked for until its final answer: the request, then each redirect followed as
// browsers follow them (see Fetch). The same steps serve a page fetched alone and pages
// fetched side by side.
class PageFetch
{
public:
    // Hears of every page that is handed over: the host that gave it and what went wrong, if
    // anything. The carrier modules' lookups tell their notes so; nothing listens by default.
    using PageEndedListener = void (*)(const std::string& host, const std::string& problem);
    static void setPageEndedListener(PageEndedListener listener);

    PageFetch(const std::string& url, const char* body);

    // False when no request can be made for the address: the page is then absent, and the
    // listener does not hear of it.
    bool isValid() const { return m_valid; }
    PageRequest& request() { return m_request; }
    const char* body() const { return m_body; }

    // Takes the answer to request(). True when it is the page's final answer; false when a
    // redirect is to be followed, request() and body() then being the next request's.
    bool answered(WebPage answer);

    // The final answer; the listener hears of it first.
    WebPage takePage();

private:
    PageRequest m_request;
    const char* m_body;
    // The host whose redirect led to m_request.
    std::string m_redirectedFrom;
    int m_redirects = 0;
    bool m_valid;
    WebPage m_page;
};

// Requests one page: POST with `body` when it is given, otherwise GET. url is
// "scheme://host[:port]/object": https when the scheme says so (port 443 when none is given,
// the certificate verified), otherwise plain http (port 80); the object is sent as given,
// except that blanks, control characters and "#" are escaped. Redirects are followed as
// browsers do, at most five of them: to the same scheme or from http to https, never to any
// other; after a 301, 302 or 303 with a GET, after a 307 or 308 with the same method and body.
// The page is the final answer's, and the note names the host that gave it. The body is kept up to
// maxBytes, except after a status of 4xx or 5xx. The page is absent when no request was made (a
// closed session, an address without a host, or a session whose time is up); a failure after that
// leaves the page holding whatever arrived, possibly nothing. Either way the page's problem() tells
// what went wrong, and PageFetch's listener hears of it.
WebPage Fetch(InternetSession& session, const std::string& url, int maxBytes,
              const char* body = nullptr);
