#include "web/PageFetch.h"

#include "settings/SiteAddress.h"
#include "web/AddressKind.h"
#include "web/InternetSession.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int kMostRedirects = 5;

std::atomic<PageFetch::PageEndedListener> g_pageEndedListener{nullptr};

// What kind of address a redirect is refused for, empty when it is followed. As browsers go
// on: to the same scheme or from http up to https, never down from https nor to any other
// scheme. The address itself is never named: it comes from the carrier and may hold anything.
std::string refusedTarget(const PageRequest& from, const std::string& target)
{
    const std::string scheme = schemeOf(target);
    if (scheme != "http" && scheme != "https")
        return "an address that is not http or https";
    if (scheme == "http" && std::string(from.scheme()) == "https")
        return "a plain http address";
    if (!PageRequest(target).isValid())
        return "an address without a host";
    return std::string();
}

} // namespace

void PageFetch::setPageEndedListener(PageEndedListener listener)
{
    g_pageEndedListener = listener;
}

PageFetch::PageFetch(const std::string& url, const char* body)
    : m_request(url), m_body(body), m_valid(m_request.isValid())
{
}

bool PageFetch::answered(WebPage answer)
{
    m_page = std::move(answer);
    if (!m_request.refusedAddressKind().empty()) {
        m_page = WebPage(std::string(), "refused the redirect from " + m_redirectedFrom + " to " +
                                            m_request.refusedAddressKind());
        return true;
    }
    const std::string target = m_request.redirectTarget();
    if (!m_page.isPresent() || target.empty())
        return true;
    const std::string host = m_request.hostText();
    if (m_redirects == kMostRedirects) {
        m_page.setProblem("too many redirects from " + host);
        return true;
    }
    const std::string refused = refusedTarget(m_request, target);
    if (!refused.empty()) {
        m_page.setProblem("refused the redirect from " + host + " to " + refused);
        return true;
    }
    // Browsers ask for a 301, 302 or 303's new address with a GET.
    if (!m_request.redirectKeepsMethod())
        m_body = nullptr;
    // A host the user set is trusted as set, the simulator on loopback included; a page from the
    // public internet may not send the program into the user's own machine or network.
    const bool fromPublic = AddressKind::isPublic(m_request.connectedAddress());
    m_redirectedFrom = host;
    m_request = PageRequest(target);
    if (fromPublic)
        m_request.requirePublicAddress();
    ++m_redirects;
    return false;
}

WebPage PageFetch::takePage()
{
    if (const PageEndedListener listener = g_pageEndedListener)
        listener(m_request.hostText(), m_page.problem());
    return std::move(m_page);
}

WebPage Fetch(InternetSession& session, const std::string& url, int maxBytes, const char* body)
{
    if (!session.isOpen())
        return WebPage();
    PageFetch fetch(url, body);
    if (!fetch.isValid())
        return WebPage();
    while (!fetch.answered(fetch.request().perform(session, std::max(0, maxBytes), fetch.body()))) {
    }
    return fetch.takePage();
}
