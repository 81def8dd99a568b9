#include "modules/runtime/PageTransfer.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

// Beyond this the body buffer grows while reading instead of being sized up front.
constexpr std::size_t kLargestUpFrontBytes = 1u << 20;

} // namespace

bool PageTransfer::run(CURLM* multi, CURL* easy)
{
    try {
        m_body.reserve(std::min(m_maxBytes, kLargestUpFrontBytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, hearHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    m_lastHeard = Clock::now();
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        m_code = CURLE_FAILED_INIT;
    } else {
        m_ending = waitForEnd(multi);
        if (m_ending == Ending::Finished)
            m_code = resultOf(multi, easy);
        // Taken out while still under way, the handle's connection is closed, not pooled.
        curl_multi_remove_handle(multi, easy);
    }
    if (m_cut && m_code == CURLE_WRITE_ERROR)
        m_code = CURLE_OK;
    // The session's handle outlives this transfer: leave it pointing at nothing of ours.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
    return true;
}

PageTransfer::Ending PageTransfer::waitForEnd(CURLM* multi)
{
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0)
            return Ending::Finished;
        const Clock::time_point now = Clock::now();
        if (now >= m_deadline)
            return Ending::TimeUp;
        const Clock::time_point quietEnd = m_lastHeard + m_quietLimit;
        if (now >= quietEnd)
            return Ending::Quiet;
        // The client shortens the wait to its own next timer; ours is whichever end comes first.
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(std::min(quietEnd, m_deadline) - now);
        curl_multi_poll(multi, nullptr, 0,
                        static_cast<int>(std::min<long long>(wait.count(), INT_MAX)), nullptr);
    }
}

CURLcode PageTransfer::resultOf(CURLM* multi, CURL* easy)
{
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            return message->data.result;
    }
    return CURLE_FAILED_INIT;
}

// Returning fewer bytes than offered ends the transfer: that is how a body longer than the
// maximum is cut without reading the rest of it.
std::size_t PageTransfer::keepBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<PageTransfer*>(user);
    transfer->m_lastHeard = Clock::now();
    const std::size_t offered = size * count;
    const std::size_t kept = std::min(offered, transfer->m_maxBytes - transfer->m_body.size());
    try {
        transfer->m_body.append(data, kept);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    transfer->m_cut = kept < offered;
    return kept;
}

std::size_t PageTransfer::hearHeader(char*, std::size_t size, std::size_t count, void* user)
{
    static_cast<PageTransfer*>(user)->m_lastHeard = Clock::now();
    return size * count;
}
