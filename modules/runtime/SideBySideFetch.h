#pragma once

#include "web/PageFetch.h"
#include "web/PageTransfer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class InternetSession;

// Takes one page of a set, by its position in the set; false stops the set.
using PageTaker = std::function<bool(std::size_t index, WebPage& page)>;

// Pages of one lookup that do not depend on each other, asked for (GET) side by side on the
// lookup's own thread: one lane (easy handle) per connection place the session holds for the
// pages' host, at most the module's connection limit, each lane taking the next page as soon
// as its previous one has ended. Places the module's other lookups give back while pages still
// wait are taken up as each page ends, so a lookup that began with few lanes does not finish
// on them alone; once no page waits, the places of idle lanes go back at once, for the
// module's other lookups. Each request is the one Fetch would send, with the same time rules and
// redirects.
class SideBySideFetch
{
public:
    SideBySideFetch(InternetSession& session, int maxBytes);

    // Hands each page of urls to take in their order, as soon as it and all before it have
    // ended; the lookup's note hears of each page as it is handed on, so it reads as if they
    // had come one after another. When take returns false, every transfer still under way is
    // ended at once and no further page is asked for.
    void run(const std::vector<std::string>& urls, const PageTaker& take);

private:
    struct Lane
    {
        void* easy = nullptr;
        std::optional<std::size_t> page; // the page it fetches or waits to fetch
        std::unique_ptr<PageTransfer> transfer;
        std::string host;
    };

    void openLanes(std::size_t pageCount);
    void openFreedLanes();
    void addLanes(int count);
    void startWaitingPages();
    void giveBackUnusedPlaces();
    bool startPage(Lane& lane);
    void takeEndedTransfers();
    void concludePage(Lane& lane, WebPage answer);
    bool handOverReady(const PageTaker& take);
    void stopAll();
    int underWayTo(const std::string& host) const;
    bool mayConnect(const std::string& host);

    InternetSession& m_session;
    int m_maxBytes;
    std::vector<PageFetch> m_fetches;
    std::vector<bool> m_ended;
    std::vector<Lane> m_lanes;
    std::size_t m_nextPage = 0;
    std::size_t m_handedOver = 0;
};
