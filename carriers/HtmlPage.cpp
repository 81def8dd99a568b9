/*
 * Builds a complete HTML document around the body fragments collected by paragraph and append.
 * paragraph escapes its text, while append takes markup as given. finish is const and rebuilds the
 * head, navigation, heading, body and footer on every call, escaping the carrier name and the
 * title.
 */
#include "carriers/HtmlPage.h"

HtmlPage::HtmlPage(const std::string& carrierName, const std::string& title)
    : m_carrierName(carrierName), m_title(title)
{
}

void HtmlPage::paragraph(const std::string& text)
{
    m_body += "<p>" + escape(text) + "</p>\n";
}

std::string HtmlPage::finish() const
{
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       escape(m_carrierName + " - " + m_title) +
                       "</title>\n<style>td { padding: 2px 8px; }</style>\n</head>\n<body>\n";
    page += "<div class=\"nav\"><a href=\"/\">Home</a> | <a href=\"/ship\">Shipping</a> | "
            "<a href=\"/track\">Tracking</a> | <a href=\"/help\">Help</a> | Call 1-800-555-0199"
            "</div>\n";
    page += "<h1>" + escape(m_title) + "</h1>\n";
    page += m_body;
    page += "<div class=\"footer\">Rates valid from 1 July until further notice. Page 1 of 1. "
            "Calculator release 4, build 12.</div>\n</body>\n</html>\n";
    return page;
}

// Replaces the five characters that are special in HTML text and attribute values; every other
// byte, including UTF-8 sequences, passes through unchanged, so "A&B" becomes "A&amp;B".
std::string HtmlPage::escape(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
