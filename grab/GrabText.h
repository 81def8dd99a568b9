#pragma once

#include "grab/CaptureSearch.h"

#include <string>
#include <string_view>

// The text one grab reads, up to its first NUL as the copied clipboard text ends there, and the
// way its searches are compiled.
class GrabText
{
public:
    GrabText(std::string_view text, CaptureSearch search)
        : m_text(text.substr(0, text.find('\0'))), m_search(search)
    {
    }

    std::string_view text() const { return m_text; }
    const CaptureSearch& search() const { return m_search; }

    // FirstCapture over the whole text.
    std::string capture(const std::string& pattern, int firstGroup) const
    {
        return m_search.firstCapture(pattern, m_text, firstGroup);
    }
    PatternMatch match(const std::string& pattern) const { return m_search.match(pattern, m_text); }

private:
    std::string_view m_text;
    CaptureSearch m_search;
};
