#pragma once

#include <curl/curl.h>

#include <array>
#include <memory>
#include <string>

class InternetSession;
class PageTransfer;
class WebPage;

// One page request of a session: the address split into scheme, host, port and object, and
// the exchange that turns it into a page.
class PageRequest
{
public:
    explicit PageRequest(const std::string& url);
    ~PageRequest();
    PageRequest(PageRequest&&) noexcept;
    PageRequest& operator=(PageRequest&&) noexcept;

    // False when no request can be made: no "//" in the address, or no host after it.
    bool isValid() const { return m_valid; }

    // Sends the request on the session's handle (reused from page to page, so the connection
    // stays open) under the session's time rules and keeps at most maxBytes of the body. POST
    // with body when it is given, otherwise GET. The page's problem() tells what went wrong.
    WebPage perform(InternetSession& session, int maxBytes, const char* body);

    // The same in steps, for pages side by side. attach() sets the request up on easy (false
    // when it cannot be); detach() leaves easy pointing at nothing of this request.
    // conclude() turns the ended transfer into the page, unasked() is the page of a request
    // that the session's time did not allow.
    bool attach(CURL* easy, const char* body);
    void detach(CURL* easy);
    WebPage conclude(PageTransfer& transfer, CURL* easy, long timeoutSeconds);
    WebPage unasked(long timeoutSeconds) const;

    // What the session's connection places are counted by: scheme, host and port.
    std::string connectionKey() const;

    // Where the latest answer sends the client on: the whole address a 301, 302, 303, 307 or
    // 308 names, empty for any other answer. A 307 or 308 keeps the method and body.
    const std::string& redirectTarget() const { return m_redirectTarget; }
    bool redirectKeepsMethod() const { return m_redirectKeepsMethod; }

    // For a redirect from the public internet: the request goes out only when the address the
    // client connected to is public too. Otherwise nothing is sent, and refusedAddressKind()
    // says what kind of address it was ("a private address", ...).
    void requirePublicAddress() { m_publicOnly = true; }
    const std::string& refusedAddressKind() const { return m_refusedKind; }
    // The IP address the latest answer came from, as the client connected to it.
    const std::string& connectedAddress() const { return m_connectedAddress; }

    // "https" for an address that begins so (in any case), otherwise "http".
    const char* scheme() const { return m_secure ? "https" : "http"; }

    // The host as the address gives it, with its port when one is given: how notes name it.
    std::string hostText() const;

private:
    struct Attachment;

    bool setAddress(CURL* easy, CURLU* address) const;
    std::string problemOf(const PageTransfer& transfer, CURL* easy, long timeoutSeconds) const;
    void noteRedirect(const PageTransfer& transfer, CURL* easy);
    static int checkConnectedAddress(void* request, char* primaryIp, char* localIp, int primaryPort,
                                     int localPort);

    std::string m_referrer;
    std::string m_hostName;
    std::string m_port;
    std::string m_object;
    std::string m_redirectTarget;
    std::string m_connectedAddress;
    // The client's own words on the latest failure, for telling failures of one code apart.
    std::array<char, CURL_ERROR_SIZE> m_errorText{};
    std::string m_refusedKind;
    bool m_publicOnly = false;
    bool m_secure = false;
    bool m_redirectKeepsMethod = false;
    bool m_valid = false;
    std::unique_ptr<Attachment> m_attachment;
};
