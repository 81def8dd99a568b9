#pragma once

#include <string>

// The frame every calculator page shares: head, navigation and footer, as a carrier's public
// page has them. Pages carry other numbers (telephone, page counters) so that readers prove
// they find prices by their place, not by being the only numbers around.
class HtmlPage
{
public:
    HtmlPage(const std::string& carrierName, const std::string& title);

    void append(const std::string& html) { m_body += html; }
    void paragraph(const std::string& text);
    std::string finish() const;

    static std::string escape(const std::string& text);

private:
    std::string m_carrierName;
    std::string m_title;
    std::string m_body;
};
