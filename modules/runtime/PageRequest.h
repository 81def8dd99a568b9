#pragma once

#include <curl/curl.h>

#include <string>

class WebPage;

// One page request of a session: the address split into host, port and object, and the
// exchange that turns it into a page.
class PageRequest
{
public:
    explicit PageRequest(const std::string& url);

    // False when no request can be made: no "//" in the address, or no host after it.
    bool isValid() const { return m_valid; }

    // Sends the request on easy (reused from page to page, so the connection stays open) and
    // keeps at most maxBytes of the body. POST with body when it is given, otherwise GET.
    WebPage perform(CURL* easy, int maxBytes, const char* body) const;

private:
    bool setAddress(CURL* easy, CURLU* address) const;

    std::string m_referrer;
    std::string m_hostName;
    std::string m_port;
    std::string m_object;
    bool m_valid = false;
};
