#pragma once

#include "patterns/PatternMatch.h"
#include "patterns/PatternSearcher.h"

#include <string>
#include <string_view>

// The text one grab reads, up to its first NUL as the copied clipboard text ends there, and the
// way its searches are compiled.
class GrabText
{
public:
    GrabText(std::string_view text, PatternSearcher searcher)
        : m_text(text.substr(0, text.find('\0'))), m_searcher(searcher)
    {
    }

    std::string_view text() const { return m_text; }
    const PatternSearcher& searcher() const { return m_searcher; }

    // The first group from firstGroup on that took part, searched over the whole text; empty
    // when there is none.
    std::string capture(const std::string& pattern, int firstGroup) const
    {
        return std::string(
            m_searcher.firstCapture(pattern, m_text, firstGroup).value_or(std::string_view()));
    }
    PatternMatch match(const std::string& pattern) const
    {
        return m_searcher.search(pattern, m_text);
    }

private:
    std::string_view m_text;
    PatternSearcher m_searcher;
};
