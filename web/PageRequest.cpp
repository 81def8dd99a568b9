#include "web/PageRequest.h"

#include "settings/SiteAddress.h"
#include "web/InternetSession.h"
#include "web/PageTransfer.h"
#include "web/WebPage.h"

#include <algorithm>
#include <cstdio>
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
using Address = std::unique_ptr<CURLU, AddressDeleter>;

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
        list.release();
        list.reset(longer);
    }
    return list;
}

// A form body handed to the client as it asks for it. A kept connection that the carrier closed
// makes the client send the request again on a fresh one; a form may go again only when none of
// it was taken yet, since the carrier may have acted on a form it received.
struct FormBody
{
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t taken = 0;

    static std::size_t read(char* buffer, std::size_t size, std::size_t count, void* user)
    {
        auto* body = static_cast<FormBody*>(user);
        const std::size_t bytes = std::min(size * count, body->size - body->taken);
        std::memcpy(buffer, body->data + body->taken, bytes);
        body->taken += bytes;
        return bytes;
    }

    static int seek(void* user, curl_off_t offset, int origin)
    {
        const auto* body = static_cast<FormBody*>(user);
        return body->taken == 0 && offset == 0 && origin == SEEK_SET ? CURL_SEEKFUNC_OK
                                                                     : CURL_SEEKFUNC_CANTSEEK;
    }
};

void setMethod(CURL* easy, FormBody* body)
{
    if (body) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &FormBody::read);
        curl_easy_setopt(easy, CURLOPT_READDATA, body);
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &FormBody::seek);
        curl_easy_setopt(easy, CURLOPT_SEEKDATA, body);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
}

// The session's handle outlives this request: leave it pointing at nothing of ours.
void forgetRequest(CURL* easy)
{
    curl_easy_setopt(easy, CURLOPT_CURLU, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(easy, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_SEEKDATA, nullptr);
}

std::string timedOutText(long seconds, const std::string& host)
{
    return "timed out after " + std::to_string(seconds) + " s waiting for " + host;
}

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

// What the client reads while the request is under way.
struct PageRequest::Attachment
{
    Address address;
    HeaderList headers;
    FormBody body;
};

PageRequest::~PageRequest() = default;
PageRequest::PageRequest(PageRequest&&) noexcept = default;
PageRequest& PageRequest::operator=(PageRequest&&) noexcept = default;

PageRequest::PageRequest(const std::string& url) : m_referrer(escaped(url, isControl))
{
    const std::size_t slashes = url.find("//");
    if (slashes == std::string::npos)
        return;
    const std::size_t hostBegin = slashes + 2;
    const std::size_t hostEnd = std::min(url.find('/', hostBegin), url.size());
    std::string host = url.substr(hostBegin, hostEnd - hostBegin);
    const std::string object = hostEnd < url.size() ? url.substr(hostEnd + 1) : std::string();

    // A colon inside "[...]" belongs to an IPv6 address, not to a port.
    const std::size_t colon = host.rfind(':');
    if (colon != std::string::npos && host.find(']', colon) == std::string::npos) {
        m_port = host.substr(colon + 1);
        host.erase(colon);
    }
    m_hostName = host;

    m_object = escaped(object, breaksRequestLine);
    m_secure = schemeOf(url) == "https";
    m_valid = !m_hostName.empty();
}

bool PageRequest::setAddress(CURL* easy, CURLU* address) const
{
    // Parsed as a whole address, the object keeps its bytes (setting the path and query parts
    // alone would rewrite their escapes); the host and port then come from our own split.
    const std::string whole = std::string(scheme()) + "://localhost/" + m_object;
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
    case CURLE_SEND_FAIL_REWIND:
        return "the connection to " + host + " broke off";
    case CURLE_PEER_FAILED_VERIFICATION:
        return "the certificate of " + host + " could not be verified";
    case CURLE_SSL_CONNECT_ERROR:
        return "no secure connection to " + host;
    default:
        return "no page from " + host + " (" + curl_easy_strerror(transfer.code()) + ")";
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return "HTTP status " + std::to_string(status) + " from " + host;
    return transfer.body().empty() ? "empty page from " + host : std::string();
}

void PageRequest::noteRedirect(const PageTransfer& transfer, CURL* easy)
{
    m_redirectTarget.clear();
    m_redirectKeepsMethod = false;
    if (transfer.ending() != PageTransfer::Ending::Finished || transfer.code() != CURLE_OK)
        return;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const bool redirect =
        status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    // The client works out the whole address from the Location header without following it.
    char* target = nullptr;
    if (!redirect || curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target)
        return;
    m_redirectTarget = target;
    m_redirectKeepsMethod = status == 307 || status == 308;
}

std::string PageRequest::connectionKey() const
{
    std::string host = m_hostName;
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return std::string(scheme()) + "://" + host + ":" +
           (m_port.empty() ? (m_secure ? "443" : "80") : m_port);
}

bool PageRequest::attach(CURL* easy, const char* body)
{
    auto attachment = std::make_unique<Attachment>();
    attachment->address.reset(curl_url());
    attachment->headers = requestHeaders(body ? std::strlen(body) : 0);
    if (!attachment->address || !attachment->headers ||
        !setAddress(easy, attachment->address.get()))
        return false;
    curl_easy_setopt(easy, CURLOPT_REFERER, m_referrer.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, attachment->headers.get());
    if (body)
        attachment->body = FormBody{body, std::strlen(body), 0};
    setMethod(easy, body ? &attachment->body : nullptr);
    m_attachment = std::move(attachment);
    return true;
}

void PageRequest::detach(CURL* easy)
{
    forgetRequest(easy);
    m_attachment.reset();
}

WebPage PageRequest::unasked(long timeoutSeconds) const
{
    WebPage page;
    page.setProblem(timeUpText(timeoutSeconds, hostText()));
    return page;
}

WebPage PageRequest::conclude(PageTransfer& transfer, CURL* easy, long timeoutSeconds)
{
    noteRedirect(transfer, easy);
    // Whatever arrived before a failure is the page, but a calculator's error page (status 4xx
    // or 5xx) is no price list: none of it is read.
    const std::string problem = problemOf(transfer, easy, timeoutSeconds);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    WebPage page(status >= 400 ? std::string() : transfer.takeBody(), problem);
    page.setStatus(status);
    return page;
}

WebPage PageRequest::perform(InternetSession& session, int maxBytes, const char* body)
{
    m_redirectTarget.clear();
    const long timeoutSeconds = static_cast<long>(session.timeout().count());
    if (PageTransfer::Clock::now() >= session.deadline() ||
        !session.holdConnection(connectionKey()))
        return unasked(timeoutSeconds);
    auto* easy = static_cast<CURL*>(session.handle());
    PageTransfer transfer(static_cast<std::size_t>(std::max(0, maxBytes)), session.timeout(),
                          session.deadline());
    const bool sent = attach(easy, body) && transfer.run(easy);
    detach(easy);
    if (!sent)
        return WebPage();
    return conclude(transfer, easy, timeoutSeconds);
}
