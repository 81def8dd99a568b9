#pragma once

#include "modules/runtime/SideBySideFetch.h"
#include "web/WebPage.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// How the postal lookups get calculator pages: the carrier binds it to the query's session;
// tests can serve fixed pages and see every address asked for. A page is asked for alone, or
// with others that do not depend on it, side by side; a fetcher made from a one-page function
// alone asks for such a set one page after another.
class PageFetcher
{
public:
    using OnePage = std::function<WebPage(const std::string& url)>;
    using PageSet =
        std::function<void(const std::vector<std::string>& urls, const PageTaker& take)>;

    // Any function that gives the page of an address, a lambda included.
    template <typename Function, typename = std::enable_if_t<
                                     !std::is_same_v<std::decay_t<Function>, PageFetcher> &&
                                     std::is_invocable_r_v<WebPage, Function&, const std::string&>>>
    PageFetcher(Function onePage, PageSet pageSet = nullptr)
        : m_onePage(std::move(onePage)), m_pageSet(std::move(pageSet))
    {
    }

    WebPage operator()(const std::string& url) const { return m_onePage(url); }

    // Hands each page of urls to take in their order, each as soon as it and all before it
    // have come; take returns false to stop.
    void inOrder(const std::vector<std::string>& urls, const PageTaker& take) const
    {
        if (m_pageSet)
            return m_pageSet(urls, take);
        for (std::size_t index = 0; index < urls.size(); ++index) {
            WebPage page = m_onePage(urls[index]);
            if (!take(index, page))
                return;
        }
    }

private:
    OnePage m_onePage;
    PageSet m_pageSet;
};

// The most of one calculator page that is kept.
inline constexpr int kPostalPageBytes = 32000;

// A page counts as fetched only when it arrived with some content: an absent page and a failed
// or empty answer both hold nothing that could be priced or linked.
inline bool pageArrived(const WebPage& page)
{
    return page.isPresent() && !page.text().empty();
}
