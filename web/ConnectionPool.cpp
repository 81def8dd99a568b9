#include "web/ConnectionPool.h"

#include "web/InternetSession.h"
#include "web/PageTransfer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Room for every host a module asks, at the most connections each.
constexpr long kMostKeptConnections = 4L * InternetSession::kMostConnections;

void lockShared(CURL*, curl_lock_data data, curl_lock_access, void* user);
void unlockShared(CURL*, curl_lock_data data, void* user);

} // namespace

struct ConnectionPool::State
{
    std::mutex mutex;
    std::condition_variable transferEnded;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> sharedData;
    CURLSH* share = nullptr;
    CURLM* multi = nullptr;
    std::thread worker;
    bool working = false;
    bool closed = false;
    bool closeIdleNow = false;
    int sessions = 0;
    long hostLimit = 1;
    long appliedHostLimit = 0;
    std::chrono::seconds idleLimit{kIdleSeconds};
    Clock::time_point idleSince = Clock::now();
    std::vector<PageTransfer*> arriving;
    std::vector<PageTransfer*> underWay;
    std::vector<PageTransfer*> stopping;
};

namespace {

void lockShared(CURL*, curl_lock_data data, curl_lock_access, void* user)
{
    auto& locks = *static_cast<std::array<std::mutex, CURL_LOCK_DATA_LAST>*>(user);
    locks.at(static_cast<std::size_t>(data)).lock();
}

void unlockShared(CURL*, curl_lock_data data, void* user)
{
    auto& locks = *static_cast<std::array<std::mutex, CURL_LOCK_DATA_LAST>*>(user);
    locks.at(static_cast<std::size_t>(data)).unlock();
}

CURLSH* newShare(std::array<std::mutex, CURL_LOCK_DATA_LAST>& locks)
{
    CURLSH* share = curl_share_init();
    if (!share)
        return nullptr;
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, lockShared);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, unlockShared);
    curl_share_setopt(share, CURLSHOPT_USERDATA, &locks);
    // Connections are not shared this way (the client does not support it across threads):
    // they live in the one pool the worker drives.
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    return share;
}

void erase(std::vector<PageTransfer*>& list, PageTransfer* transfer)
{
    list.erase(std::remove(list.begin(), list.end(), transfer), list.end());
}

bool contains(const std::vector<PageTransfer*>& list, const PageTransfer* transfer)
{
    return std::find(list.begin(), list.end(), transfer) != list.end();
}

} // namespace

ConnectionPool& ConnectionPool::ofThisBinary()
{
    // Destroyed when the module is unloaded (no lookup of it runs by then) or at the program's
    // exit: either way its destructor closes the connections and stops the worker.
    static ConnectionPool pool;
    return pool;
}

ConnectionPool::ConnectionPool() : m_state(new State)
{
    m_state->share = newShare(m_state->sharedData);
}

ConnectionPool::~ConnectionPool()
{
    // A session still open here means the program is ending while a lookup runs on another
    // thread (a carrier that never answers): that lookup stays where it waits, and the pool is
    // left as it is rather than freed under it. The module is never unloaded during a lookup.
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->sessions > 0)
            return;
    }
    close();
    if (m_state->share)
        curl_share_cleanup(m_state->share);
    delete m_state;
}

CURLSH* ConnectionPool::share() const
{
    return m_state->share;
}

void ConnectionPool::sessionOpened()
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    ++m_state->sessions;
}

void ConnectionPool::sessionClosed()
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    --m_state->sessions;
}

void ConnectionPool::setHostLimit(int connections)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->hostLimit = connections;
}

void ConnectionPool::start(PageTransfer& transfer)
{
    State& state = *m_state;
    std::unique_lock<std::mutex> lock(state.mutex);
    if (state.closed) {
        transfer.end(PageTransfer::Ending::Finished, CURLE_FAILED_INIT);
        return;
    }
    if (!state.working) {
        // The worker that ended when the pool went idle has nothing left to do.
        if (state.worker.joinable())
            state.worker.join();
        if (!state.multi)
            state.multi = curl_multi_init();
        if (!state.multi) {
            transfer.end(PageTransfer::Ending::Finished, CURLE_OUT_OF_MEMORY);
            return;
        }
        curl_multi_setopt(state.multi, CURLMOPT_MAXCONNECTS, kMostKeptConnections);
        state.appliedHostLimit = 0;
        state.working = true;
        state.worker = std::thread([this] { work(); });
    }
    state.arriving.push_back(&transfer);
    curl_multi_wakeup(state.multi);
}

void ConnectionPool::waitForAnyEnd(const std::vector<PageTransfer*>& underWay)
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    m_state->transferEnded.wait(lock, [&underWay] {
        return std::any_of(underWay.begin(), underWay.end(),
                           [](const PageTransfer* transfer) { return transfer->m_ended.load(); });
    });
}

void ConnectionPool::finish(PageTransfer& transfer)
{
    State& state = *m_state;
    std::unique_lock<std::mutex> lock(state.mutex);
    if (!transfer.m_ended) {
        state.stopping.push_back(&transfer);
        curl_multi_wakeup(state.multi);
    }
    state.transferEnded.wait(lock, [&transfer] { return transfer.m_ended.load(); });
}

void ConnectionPool::closeIdle()
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!m_state->working)
        return;
    m_state->closeIdleNow = true;
    curl_multi_wakeup(m_state->multi);
}

void ConnectionPool::close()
{
    State& state = *m_state;
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.closed = true;
        if (state.working)
            curl_multi_wakeup(state.multi);
    }
    if (state.worker.joinable())
        state.worker.join();
}

// The worker: adds and takes off transfers as sessions ask, drives them, ends each at its own
// clock, and closes the connections when the pool has been idle long enough or is closed.
void ConnectionPool::work()
{
    State& state = *m_state;
    std::unique_lock<std::mutex> lock(state.mutex);
    auto endTransfer = [&state](PageTransfer* transfer, PageTransfer::Ending ending,
                                CURLcode code) {
        // Taken off while still under way, the handle's connection is closed, not kept.
        curl_multi_remove_handle(state.multi, transfer->m_easy);
        transfer->end(ending, code);
        if (transfer->m_keepAliveSeconds > 0)
            state.idleLimit =
                std::min(state.idleLimit, std::chrono::seconds(transfer->m_keepAliveSeconds));
        erase(state.underWay, transfer);
        if (state.underWay.empty())
            state.idleSince = Clock::now();
        state.transferEnded.notify_all();
    };
    for (;;) {
        if (state.hostLimit != state.appliedHostLimit) {
            curl_multi_setopt(state.multi, CURLMOPT_MAX_HOST_CONNECTIONS, state.hostLimit);
            state.appliedHostLimit = state.hostLimit;
        }
        for (PageTransfer* transfer : state.arriving) {
            if (curl_multi_add_handle(state.multi, transfer->m_easy) == CURLM_OK) {
                state.underWay.push_back(transfer);
            } else {
                transfer->end(PageTransfer::Ending::Finished, CURLE_FAILED_INIT);
                state.transferEnded.notify_all();
            }
        }
        state.arriving.clear();
        for (PageTransfer* transfer : state.stopping)
            if (contains(state.underWay, transfer))
                endTransfer(transfer, PageTransfer::Ending::Finished, CURLE_ABORTED_BY_CALLBACK);
        state.stopping.clear();
        if (state.closed) {
            while (!state.underWay.empty())
                endTransfer(state.underWay.front(), PageTransfer::Ending::Finished,
                            CURLE_ABORTED_BY_CALLBACK);
            break;
        }
        const Clock::time_point now = Clock::now();
        if (state.underWay.empty() &&
            (state.closeIdleNow || now >= state.idleSince + state.idleLimit))
            break;

        lock.unlock();
        int running = 0;
        const bool driven = curl_multi_perform(state.multi, &running) == CURLM_OK;
        lock.lock();

        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(state.multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto found = std::find_if(
                state.underWay.begin(), state.underWay.end(),
                [message](const PageTransfer* t) { return t->m_easy == message->easy_handle; });
            if (found != state.underWay.end())
                endTransfer(*found, PageTransfer::Ending::Finished, message->data.result);
        }
        const Clock::time_point checked = Clock::now();
        Clock::time_point wakeUp = Clock::time_point::max();
        for (PageTransfer* transfer : std::vector<PageTransfer*>(state.underWay)) {
            // A pool that fails, or runs nothing more, leaves no answer to wait for.
            if (!driven || running == 0)
                endTransfer(transfer, PageTransfer::Ending::Finished, CURLE_FAILED_INIT);
            else if (const auto ending = transfer->clockEnding(checked))
                endTransfer(transfer, *ending, CURLE_OK);
            else
                wakeUp = std::min(wakeUp, transfer->nextCheck());
        }
        if (state.underWay.empty())
            wakeUp = state.idleSince + state.idleLimit;
        if (!state.arriving.empty() || !state.stopping.empty() || state.closed)
            continue;
        lock.unlock();
        // The client shortens the wait to its own next timer; ours is whichever end comes first.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wakeUp - checked);
        curl_multi_poll(state.multi, nullptr, 0,
                        static_cast<int>(std::clamp<long long>(wait.count(), 0, INT_MAX)), nullptr);
        lock.lock();
    }
    // Closes every kept connection.
    curl_multi_cleanup(state.multi);
    state.multi = nullptr;
    state.working = false;
    state.closeIdleNow = false;
    state.idleLimit = std::chrono::seconds(kIdleSeconds);
}
