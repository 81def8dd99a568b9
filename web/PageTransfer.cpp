#include "web/PageTransfer.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

// Beyond this the body buffer grows while reading instead of being sized up front.
constexpr std::size_t kLargestUpFrontBytes = 1u << 20;

} // namespace

bool PageTransfer::run(CURLM* multi, CURL* easy)
{
    if (!start(multi, easy))
        return false;
    while (!m_ended)
        waitForAnyEnd(multi, {this});
    finish();
    return true;
}

bool PageTransfer::start(CURLM* multi, CURL* easy)
{
    try {
        m_body.reserve(std::min(m_maxBytes, kLargestUpFrontBytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_multi = multi;
    m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, hearHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    m_lastHeard = Clock::now();
    m_added = curl_multi_add_handle(multi, easy) == CURLM_OK;
    if (!m_added)
        end(Ending::Finished, CURLE_FAILED_INIT);
    return true;
}

void PageTransfer::finish()
{
    if (!m_easy)
        return;
    if (!m_ended)
        end(Ending::Finished, CURLE_ABORTED_BY_CALLBACK);
    // Taken out while still under way, the handle's connection is closed, not pooled.
    if (m_added)
        curl_multi_remove_handle(m_multi, m_easy);
    m_added = false;
    // The session's handle outlives this transfer: leave it pointing at nothing of ours.
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, nullptr);
    m_easy = nullptr;
}

void PageTransfer::end(Ending ending, CURLcode code)
{
    m_ended = true;
    m_ending = ending;
    m_code = m_cut && code == CURLE_WRITE_ERROR ? CURLE_OK : code;
}

void PageTransfer::waitForAnyEnd(CURLM* multi, const std::vector<PageTransfer*>& underWay)
{
    while (!underWay.empty()) {
        int running = 0;
        const bool driven = curl_multi_perform(multi, &running) == CURLM_OK;
        collectResults(multi, underWay);
        const Clock::time_point now = Clock::now();
        Clock::time_point wakeUp = Clock::time_point::max();
        bool anyEnded = false;
        for (PageTransfer* transfer : underWay) {
            // A pool that fails, or runs nothing more, leaves no answer to wait for.
            if (!transfer->m_ended && (!driven || running == 0))
                transfer->end(Ending::Finished, CURLE_FAILED_INIT);
            transfer->checkClock(now);
            anyEnded = anyEnded || transfer->m_ended;
            if (!transfer->m_ended)
                wakeUp = std::min(wakeUp, transfer->nextCheck());
        }
        if (anyEnded)
            return;
        // The client shortens the wait to its own next timer; ours is whichever end comes first.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wakeUp - now);
        curl_multi_poll(multi, nullptr, 0,
                        static_cast<int>(std::clamp<long long>(wait.count(), 0, INT_MAX)), nullptr);
    }
}

void PageTransfer::collectResults(CURLM* multi, const std::vector<PageTransfer*>& underWay)
{
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        for (PageTransfer* transfer : underWay)
            if (transfer->m_easy == message->easy_handle && !transfer->m_ended)
                transfer->end(Ending::Finished, message->data.result);
    }
}

void PageTransfer::checkClock(Clock::time_point now)
{
    if (m_ended)
        return;
    if (now >= m_deadline)
        end(Ending::TimeUp, CURLE_OK);
    else if (now >= m_lastHeard + m_quietLimit)
        end(Ending::Quiet, CURLE_OK);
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
