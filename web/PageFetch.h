#pragma once

#include "web/PageRequest.h"
#include "web/WebPage.h"

#include <string>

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
