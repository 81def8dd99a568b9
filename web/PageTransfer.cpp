/*
 * Runs one page transfer on a client handle through the binary's ConnectionPool, keeping the body
 * up to m_maxBytes and noting the Keep-Alive timeout the server announces. start() sets the
 * callbacks and hands the transfer to the pool, run() waits until end() has been called, and
 * finish() takes it off the pool and clears the callback data, since the handle outlives the
 * transfer. Both callbacks reset m_lastHeard, from which clockEnding() and nextCheck() count the
 * quiet limit, beside the session's deadline.
 */
#include "web/PageTransfer.h"

#include "web/ConnectionPool.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Beyond this the body buffer grows while reading instead of being sized up front.
constexpr std::size_t kLargestUpFrontBytes = 1u << 20;

// The seconds of "Keep-Alive: timeout=N" in a header line; 0 for any other line.
long keepAliveSeconds(const char* data, std::size_t size)
{
    static constexpr const char kName[] = "keep-alive:";
    static constexpr std::size_t kNameSize = sizeof(kName) - 1;
    if (size <= kNameSize || strncasecmp(data, kName, kNameSize) != 0)
        return 0;
    const std::string line(data + kNameSize, size - kNameSize);
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t at = lower.find("timeout=");
    if (at == std::string::npos)
        return 0;
    // The lowercase copy has the same length, so its offset reads the digits from the original
    // line: for "Keep-Alive: timeout=5, max=100" strtol stops at the comma and gives 5, then
    // clamped to the pool's idle limit.
    const long seconds = std::strtol(line.c_str() + at + 8, nullptr, 10);
    return std::clamp(seconds, 0L, ConnectionPool::kIdleSeconds);
}

} // namespace

bool PageTransfer::run(CURL* easy)
{
    if (!start(easy))
        return false;
    while (!m_ended)
        waitForAnyEnd({this});
    finish();
    return true;
}

bool PageTransfer::start(CURL* easy)
{
    try {
        // Sized up front at most 1 MiB; a failed reservation makes run() return false before
        // anything is sent.
        m_body.reserve(std::min(m_maxBytes, kLargestUpFrontBytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, hearHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    m_lastHeard = Clock::now();
    ConnectionPool::ofThisBinary().start(*this);
    return true;
}

void PageTransfer::waitForAnyEnd(const std::vector<PageTransfer*>& underWay)
{
    if (!underWay.empty())
        ConnectionPool::ofThisBinary().waitForAnyEnd(underWay);
}

void PageTransfer::finish()
{
    if (!m_easy)
        return;
    ConnectionPool::ofThisBinary().finish(*this);
    // The session's handle outlives this transfer: leave it pointing at nothing of ours.
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, nullptr);
    m_easy = nullptr;
}

void PageTransfer::end(Ending ending, CURLcode code)
{
    m_ending = ending;
    // A write error that keepBody caused by cutting the body at the maximum counts as a normal
    // finish.
    m_code = m_cut && code == CURLE_WRITE_ERROR ? CURLE_OK : code;
    m_ended = true;
}

std::optional<PageTransfer::Ending> PageTransfer::clockEnding(Clock::time_point now) const
{
    if (now >= m_deadline)
        return Ending::TimeUp;
    if (now >= m_lastHeard + m_quietLimit)
        return Ending::Quiet;
    return std::nullopt;
}

PageTransfer::Clock::time_point PageTransfer::nextCheck() const
{
    return std::min(m_lastHeard + m_quietLimit, m_deadline);
}

// Returning fewer bytes than offered ends the transfer: that is how a body longer than the
// maximum is cut without reading the rest of it.
std::size_t PageTransfer::keepBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<PageTransfer*>(user);
    transfer->m_lastHeard = Clock::now();
    const std::size_t offered = size * count;
    // The body never exceeds the maximum, so this cannot underflow: with a maximum of 100, 90 kept
    // and 30 offered, 10 are kept and the short count ends the transfer.
    const std::size_t kept = std::min(offered, transfer->m_maxBytes - transfer->m_body.size());
    try {
        transfer->m_body.append(data, kept);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    transfer->m_cut = kept < offered;
    return kept;
}

std::size_t PageTransfer::hearHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<PageTransfer*>(user);
    transfer->m_lastHeard = Clock::now();
    // Only a nonzero timeout replaces the one heard before.
    if (const long seconds = keepAliveSeconds(data, size * count))
        transfer->m_keepAliveSeconds = seconds;
    return size * count;
}
