/*
 * Turns one page address into an exchange on the session's reused client handle, and the outcome
 * into a WebPage. The constructor splits the address into host, port and object and escapes the
 * bytes that would break the request. perform checks the session's deadline, builds a parsed
 * address and a header list, sets them on the handle and runs a PageTransfer through the session's
 * multi handle. It then clears the handle's pointers to both before they are freed at return.
 * problemOf turns the transfer's ending, the client's code and the HTTP status into words for the
 * user.
 */
#include "modules/runtime/PageRequest.h"

#include "modules/runtime/InternetSession.h"
#include "modules/runtime/PageTransfer.h"
#include "modules/runtime/WebPage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

const char* const kAcceptTypes =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, coloreal/embedded, */*";

struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

struct AddressDeleter
{
    void operator()(CURLU* address) const { curl_url_cleanup(address); }
};

// Returns null when any append fails, so the caller sends nothing rather than a partial set of
// headers; bodyBytes is 0 for a GET.
HeaderList requestHeaders(std::size_t bodyBytes)
{
    const std::string contentLength = "Content-length: " + std::to_string(bodyBytes);
    // "Expect:" keeps the client from holding a POST body back for a 100-continue answer.
    const char* const lines[] = {"Content-Type: application/x-www-form-urlencoded",
                                 "Accept-Language: en-us",
                                 contentLength.c_str(),
                                 kAcceptTypes,
                                 "Cache-Control: no-cache",
                                 "Expect:"};
    HeaderList list;
    for (const char* line : lines) {
        curl_slist* longer = curl_slist_append(list.get(), line);
        if (!longer)
            return nullptr;
        // The append returns the same head once the list is non-empty, and reset deletes the
        // pointer it held, so without the release the list that longer heads would be freed. On a
        // failed append the list stays owned and is freed on return.
        list.release();
        list.reset(longer);
    }
    return list;
}

// The client does not copy the POST body, so body must live until the transfer ends. HTTPGET also
// turns back a handle that sent a POST for an earlier page.
void setMethod(CURL* easy, const char* body)
{
    if (body) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(std::strlen(body)));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
}

// The session's handle outlives this request: leave it pointing at nothing of ours.
void forgetRequest(CURL* easy)
{
    curl_easy_setopt(easy, CURLOPT_CURLU, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, nullptr);
}

std::string timedOutText(long seconds, const std::string& host)
{
    return "timed out after " + std::to_string(seconds) + " s waiting for " + host;
}

// The limit is the whole lookup's: kLookupTimeouts per-page time-outs.
std::string timeUpText(long seconds, const std::string& host)
{
    return "lookup stopped at its limit of " +
           std::to_string(InternetSession::kLookupTimeouts * seconds) + " s, waiting for " + host;
}

bool isControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7f;
}

// Blanks would break the request line and "#" would end the address there.
bool breaksRequestLine(unsigned char byte)
{
    return isControl(byte) || byte == ' ' || byte == '#';
}

// Escapes the bytes that would break the request; every other byte is sent as given. Line
// breaks above all: left alone they would add header lines of their own.
std::string escaped(const std::string& text, bool (*needsEscape)(unsigned char))
{
    // Percent-escapes with two upper-case hex digits: a line feed (0x0A) becomes "%0A" and a blank
    // (0x20) "%20". "%" is never escaped here, so escapes already in the text pass through
    // unchanged.
    static const char kHex[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!needsEscape(byte)) {
            line += c;
            continue;
        }
        line += '%';
        line += kHex[byte >> 4];
        line += kHex[byte & 0xf];
    }
    return line;
}

} // namespace

PageRequest::PageRequest(const std::string& url) : m_referrer(escaped(url, isControl))
{
    const std::size_t slashes = url.find("//");
    if (slashes == std::string::npos)
        return;
    const std::size_t hostBegin = slashes + 2;
    // With no "/" after the host, find gives npos, the host runs to the end and the object is
    // empty.
    const std::size_t hostEnd = std::min(url.find('/', hostBegin), url.size());
    std::string host = url.substr(hostBegin, hostEnd - hostBegin);
    const std::string object = hostEnd < url.size() ? url.substr(hostEnd + 1) : std::string();

    // A colon inside "[...]" belongs to an IPv6 address, not to a port.
    const std::size_t colon = host.rfind(':');
    // "[::1]:81" has "]" only before its last colon, so the port is "81"; "[::1]" has "]" after it
    // and keeps the whole text as host.
    if (colon != std::string::npos && host.find(']', colon) == std::string::npos) {
        m_port = host.substr(colon + 1);
        host.erase(colon);
    }
    m_hostName = host;

    m_object = escaped(object, breaksRequestLine);
    // A missing port is allowed; only an empty host makes the request invalid.
    m_valid = !m_hostName.empty();
}

// False when any part is refused, and perform then sends nothing.
bool PageRequest::setAddress(CURL* easy, CURLU* address) const
{
    // Parsed as a whole address, the object keeps its bytes (setting the path and query parts
    // alone would rewrite their escapes); the host and port then come from our own split.
    const std::string whole = "http://localhost/" + m_object;
    bool ok = curl_url_set(address, CURLUPART_URL, whole.c_str(), CURLU_PATH_AS_IS) == CURLUE_OK &&
              curl_url_set(address, CURLUPART_HOST, m_hostName.c_str(), 0) == CURLUE_OK;
    if (ok && !m_port.empty())
        ok = curl_url_set(address, CURLUPART_PORT, m_port.c_str(), 0) == CURLUE_OK;
    return ok && curl_easy_setopt(easy, CURLOPT_CURLU, address) == CURLE_OK;
}

std::string PageRequest::hostText() const
{
    return m_port.empty() ? m_hostName : m_hostName + ":" + m_port;
}

// The time rules are checked first, then the client's code, then the HTTP status, then the body.
// An empty result means no problem.
std::string PageRequest::problemOf(const PageTransfer& transfer, CURL* easy,
                                   long timeoutSeconds) const
{
    const std::string host = hostText();
    switch (transfer.ending()) {
    case PageTransfer::Ending::Quiet:
        return timedOutText(timeoutSeconds, host);
    case PageTransfer::Ending::TimeUp:
        return timeUpText(timeoutSeconds, host);
    case PageTransfer::Ending::Finished:
        break;
    }
    switch (transfer.code()) {
    case CURLE_OK:
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        return "no connection to " + host + " (host not found)";
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "no connection to the proxy (host not found)";
    case CURLE_COULDNT_CONNECT:
        return "no connection to " + host;
    case CURLE_OPERATION_TIMEDOUT:
        return timedOutText(timeoutSeconds, host);
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return "the connection to " + host + " broke off";
    default:
        return "no page from " + host + " (" + curl_easy_strerror(transfer.code()) + ")";
    }
    // The status is read only once the client reported success.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return "HTTP status " + std::to_string(status) + " from " + host;
    return transfer.body().empty() ? "empty page from " + host : std::string();
}

WebPage PageRequest::perform(InternetSession& session, int maxBytes, const char* body) const
{
    const long timeoutSeconds = static_cast<long>(session.timeout().count());
    // Once the session's time is up no request is sent at all; the page carries only the time-up
    // text.
    if (PageTransfer::Clock::now() >= session.deadline()) {
        WebPage unasked;
        unasked.setProblem(timeUpText(timeoutSeconds, hostText()));
        return unasked;
    }
    auto* easy = static_cast<CURL*>(session.handle());
    // A negative maxBytes keeps no body at all.
    PageTransfer transfer(static_cast<std::size_t>(std::max(0, maxBytes)), session.timeout(),
                          session.deadline());
    const std::unique_ptr<CURLU, AddressDeleter> address(curl_url());
    const HeaderList headers = requestHeaders(body ? std::strlen(body) : 0);
    bool sent = false;
    if (address && headers && setAddress(easy, address.get())) {
        curl_easy_setopt(easy, CURLOPT_REFERER, m_referrer.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
        setMethod(easy, body);
        sent = transfer.run(static_cast<CURLM*>(session.transfers()), easy);
    }
    // Runs whether or not the page was sent, while the address and headers still exist.
    forgetRequest(easy);
    // Nothing was sent or the buffer could not be had: an empty page with no problem text.
    if (!sent)
        return WebPage();
    // Whatever arrived before a failure is the page, but a calculator's error page (status 4xx
    // or 5xx) is no price list: none of it is read.
    const std::string problem = problemOf(transfer, easy, timeoutSeconds);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Even at status 400 or more the problem text from problemOf is kept with the empty body.
    WebPage page(status >= 400 ? std::string() : transfer.takeBody(), problem);
    page.setStatus(status);
    return page;
}
