#include "modules/runtime/PageRequest.h"

#include "modules/runtime/WebPage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Beyond this the body buffer grows while reading instead of being sized up front.
constexpr std::size_t kLargestUpFrontBytes = 1u << 20;

const char* const kAcceptTypes =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, coloreal/embedded, */*";

struct BodySink
{
    std::string text;
    std::size_t maxBytes = 0;
};

// Returning fewer bytes than offered ends the transfer: that is how a body longer than the
// maximum is cut without reading the rest of it.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t room = sink->maxBytes - sink->text.size();
    const std::size_t kept = std::min(size * count, room);
    try {
        sink->text.append(data, kept);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return kept;
}

struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

struct AddressDeleter
{
    void operator()(CURLU* address) const { curl_url_cleanup(address); }
};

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
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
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
    m_valid = !m_hostName.empty();
}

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

WebPage PageRequest::perform(CURL* easy, int maxBytes, const char* body) const
{
    BodySink sink;
    sink.maxBytes = static_cast<std::size_t>(std::max(0, maxBytes));
    try {
        sink.text.reserve(std::min(sink.maxBytes, kLargestUpFrontBytes));
    } catch (const std::bad_alloc&) {
        return WebPage();
    }
    const std::unique_ptr<CURLU, AddressDeleter> address(curl_url());
    const HeaderList headers = requestHeaders(body ? std::strlen(body) : 0);
    if (address && headers && setAddress(easy, address.get())) {
        curl_easy_setopt(easy, CURLOPT_REFERER, m_referrer.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        setMethod(easy, body);
        // Failures are not examined: whatever arrived before one is the page.
        curl_easy_perform(easy);
    }
    forgetRequest(easy);
    return WebPage(std::move(sink.text));
}
