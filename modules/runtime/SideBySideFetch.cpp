/*
 * Fetches a list of pages over several lanes of a session at once and hands them to the caller
 * strictly in list order. run resets the per-page state, opens lanes, then loops: it hands over
 * pages already ended and opens lanes freed up. It also starts waiting pages, gives back
 * connection places no longer needed and waits for a transfer to end. m_nextPage counts the pages
 * given to lanes, m_ended marks pages with a final answer, and m_handedOver counts pages passed to
 * the taker, which only ever lags the ended ones. When the taker refuses, or every page is handed
 * over, the transfers under way are stopped, the lanes dropped and the session's connections
 * narrowed.
 */
#include "modules/runtime/SideBySideFetch.h"

#include "web/InternetSession.h"

#include <algorithm>

// A negative maxBytes is kept as 0.
SideBySideFetch::SideBySideFetch(InternetSession& session, int maxBytes)
    : m_session(session), m_maxBytes(std::max(0, maxBytes))
{
}

void SideBySideFetch::run(const std::vector<std::string>& urls, const PageTaker& take)
{
    m_fetches.clear();
    m_fetches.reserve(urls.size());
    for (const std::string& url : urls)
        m_fetches.emplace_back(url, nullptr);
    m_ended.assign(urls.size(), false);
    m_nextPage = 0;
    m_handedOver = 0;
    if (m_session.isOpen())
        openLanes(urls.size());
    // Pages are handed on before more are asked for, so a stop at one page asks for nothing
    // a one-after-another lookup would not have asked for.
    while (handOverReady(take) && m_handedOver < m_fetches.size()) {
        openFreedLanes();
        startWaitingPages();
        giveBackUnusedPlaces();
        // Checked again after starting pages: invalid pages end at once, so all may be handed over
        // with nothing to wait for.
        if (!handOverReady(take) || m_handedOver == m_fetches.size())
            break;
        takeEndedTransfers();
    }
    // Before the lanes go, since a transfer under way still has its handle pointing at its
    // request.
    stopAll();
    m_lanes.clear();
    m_session.narrowConnections();
}

void SideBySideFetch::openLanes(std::size_t pageCount)
{
    // The first valid page's host decides the places, at most one per page. With no valid page, or
    // the time up, one lane still takes the unasked pages.
    const auto firstValid = std::find_if(m_fetches.begin(), m_fetches.end(),
                                         [](const PageFetch& fetch) { return fetch.isValid(); });
    int places = 1;
    if (firstValid != m_fetches.end() && PageTransfer::Clock::now() < m_session.deadline()) {
        const std::string host = firstValid->request().connectionKey();
        if (m_session.holdConnection(host))
            places = m_session.widenConnections(host, static_cast<int>(pageCount));
    }
    m_lanes.clear();
    addLanes(places);
}

void SideBySideFetch::openFreedLanes()
{
    if (m_lanes.empty() || PageTransfer::Clock::now() >= m_session.deadline())
        return;
    const auto waiting =
        std::find_if(m_fetches.begin() + static_cast<std::ptrdiff_t>(m_nextPage), m_fetches.end(),
                     [](const PageFetch& fetch) { return fetch.isValid(); });
    if (waiting == m_fetches.end())
        return;
    const auto pagesLeft = static_cast<int>(m_fetches.end() - waiting);
    const int lanes = static_cast<int>(m_lanes.size());
    const std::string host = waiting->request().connectionKey();
    // Example: 2 lanes and 3 pages left ask for 5 places; a grant of 3 adds 1 lane. A grant below
    // the lane count gives a negative count, and no lane is added.
    addLanes(m_session.widenConnections(host, lanes + pagesLeft) - lanes);
}

void SideBySideFetch::addLanes(int count)
{
    for (int added = 0; added < count; ++added) {
        // A lane's index is its place in m_lanes; a null handle ends the adding.
        void* easy = m_session.lane(m_lanes.size());
        if (!easy)
            break;
        m_lanes.push_back(Lane{easy, std::nullopt, nullptr, std::string()});
    }
}

// Pages that cannot be asked for end here at once; the others go to free lanes in order.
void SideBySideFetch::startWaitingPages()
{
    bool progress = true;
    // Another pass is made while any lane started or ended a page, since an ended page frees its
    // lane for the next one.
    while (progress) {
        progress = false;
        for (Lane& lane : m_lanes) {
            if (lane.transfer)
                continue;
            // Invalid pages are marked ended here and skipped, so a lane goes on to the next page.
            while (!lane.page && m_nextPage < m_fetches.size()) {
                const std::size_t page = m_nextPage++;
                if (m_fetches[page].isValid())
                    lane.page = page;
                else
                    m_ended[page] = true;
            }
            if (lane.page && startPage(lane))
                progress = true;
        }
    }
    // Without a lane (a closed session) nothing can be asked for.
    if (m_lanes.empty())
        std::fill(m_ended.begin(), m_ended.end(), true);
}

// Starts the lane's page, or ends it when it cannot be asked for; false when it must wait for
// a connection place that a page under way holds.
bool SideBySideFetch::startPage(Lane& lane)
{
    PageFetch& fetch = m_fetches[*lane.page];
    PageRequest& request = fetch.request();
    const long timeoutSeconds = static_cast<long>(m_session.timeout().count());
    const std::string host = request.connectionKey();
    if (PageTransfer::Clock::now() >= m_session.deadline()) {
        concludePage(lane, request.unasked(timeoutSeconds));
        return true;
    }
    // No place for this host: a transfer under way to it will free one, so wait; otherwise a new
    // connection is held, and a failure ends the page unasked.
    if (!mayConnect(host)) {
        if (underWayTo(host) > 0)
            return false;
        if (!m_session.holdConnection(host)) {
            concludePage(lane, request.unasked(timeoutSeconds));
            return true;
        }
    }
    auto* easy = static_cast<CURL*>(lane.easy);
    auto transfer = std::make_unique<PageTransfer>(static_cast<std::size_t>(m_maxBytes),
                                                   m_session.timeout(), m_session.deadline());
    // A page that cannot be attached or started ends with an empty page.
    if (!request.attach(easy, fetch.body()) || !transfer->start(easy)) {
        request.detach(easy);
        concludePage(lane, WebPage());
        return true;
    }
    lane.transfer = std::move(transfer);
    lane.host = host;
    return true;
}

void SideBySideFetch::giveBackUnusedPlaces()
{
    // Only once every page has been given out, and no lane still waits to start one.
    if (m_nextPage < m_fetches.size())
        return;
    // A page kept on its lane for a redirect still wants a place.
    if (std::any_of(m_lanes.begin(), m_lanes.end(),
                    [](const Lane& lane) { return lane.page && !lane.transfer; }))
        return;
    for (const Lane& lane : m_lanes) {
        if (lane.transfer)
            m_session.narrowConnections(lane.host, underWayTo(lane.host));
    }
}

bool SideBySideFetch::mayConnect(const std::string& host)
{
    const int underWay = underWayTo(host);
    // Example: with 2 under way and 2 held, the session is asked to widen to 3, and a grant of 3
    // allows one more.
    return m_session.connectionsHeld(host) > underWay ||
           m_session.widenConnections(host, underWay + 1) > underWay;
}

int SideBySideFetch::underWayTo(const std::string& host) const
{
    return static_cast<int>(
        std::count_if(m_lanes.begin(), m_lanes.end(),
                      [&host](const Lane& lane) { return lane.transfer && lane.host == host; }));
}

void SideBySideFetch::takeEndedTransfers()
{
    std::vector<PageTransfer*> underWay;
    for (const Lane& lane : m_lanes)
        if (lane.transfer)
            underWay.push_back(lane.transfer.get());
    if (underWay.empty())
        return;
    // Blocks until at least one transfer has ended.
    PageTransfer::waitForAnyEnd(underWay);
    const long timeoutSeconds = static_cast<long>(m_session.timeout().count());
    for (Lane& lane : m_lanes) {
        if (!lane.transfer || !lane.transfer->hasEnded())
            continue;
        auto* easy = static_cast<CURL*>(lane.easy);
        PageRequest& request = m_fetches[*lane.page].request();
        // Finished before its result is read, then detached and freed before the answer frees or
        // keeps the lane.
        lane.transfer->finish();
        WebPage answer = request.conclude(*lane.transfer, easy, timeoutSeconds);
        request.detach(easy);
        lane.transfer.reset();
        concludePage(lane, std::move(answer));
    }
}

// A final answer frees the lane; a redirect keeps the page on it, to be asked for anew.
void SideBySideFetch::concludePage(Lane& lane, WebPage answer)
{
    // answered returns true for a final answer; a redirect leaves the page waiting on its lane.
    if (m_fetches[*lane.page].answered(std::move(answer))) {
        m_ended[*lane.page] = true;
        lane.page.reset();
    }
}

bool SideBySideFetch::handOverReady(const PageTaker& take)
{
    // Stops at the first page not yet ended, even when later ones have.
    while (m_handedOver < m_fetches.size() && m_ended[m_handedOver]) {
        PageFetch& fetch = m_fetches[m_handedOver];
        // Without lanes (a closed session) every page is handed over empty.
        WebPage page = fetch.isValid() && !m_lanes.empty() ? fetch.takePage() : WebPage();
        // A false from the taker stops here; run then leaves its loop.
        if (!take(m_handedOver++, page))
            return false;
    }
    return true;
}

void SideBySideFetch::stopAll()
{
    // Transfers still under way are finished and their handles detached; ended pages were already
    // handled.
    for (Lane& lane : m_lanes) {
        if (!lane.transfer)
            continue;
        lane.transfer->finish();
        m_fetches[*lane.page].request().detach(static_cast<CURL*>(lane.easy));
        lane.transfer.reset();
    }
}
