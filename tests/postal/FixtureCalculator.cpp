/*
 * Each call of the returned fetcher records the full URL, then answers with the body stored under
 * that URL's path or a default WebPage; requestsFor filters that record by path.
 */
#include "tests/postal/FixtureCalculator.h"

namespace {

std::string pathOf(const std::string& url)
{
    const std::size_t hostStart = url.find("://");
    const std::size_t pathStart = url.find('/', hostStart == std::string::npos ? 0 : hostStart + 3);
    if (pathStart == std::string::npos)
        return std::string();
    return url.substr(pathStart, url.find('?', pathStart) - pathStart);
}

} // namespace

PageFetcher FixtureCalculator::fetcher()
{
    return [this](const std::string& url) {
        m_requests.push_back(url);
        const auto page = m_pages.find(pathOf(url));
        return page == m_pages.end() ? WebPage() : WebPage(page->second);
    };
}

std::vector<std::string> FixtureCalculator::requestsFor(const std::string& path) const
{
    std::vector<std::string> found;
    for (const std::string& url : m_requests)
        if (pathOf(url) == path)
            found.push_back(url);
    return found;
}

std::string FormField(const std::string& name, const std::string& value)
{
    return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + value + "\">\n";
}
