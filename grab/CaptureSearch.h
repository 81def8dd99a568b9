#pragma once

#include "patterns/PatternMatch.h"
#include "patterns/PatternSearcher.h"

#include <string>
#include <string_view>

// How the grab's searches get their compiled patterns. Cached is the program's way: each
// pattern compiled once, to machine code, and the country names found in one pass. Afresh
// compiles every pattern for its one search and runs it with the interpreter, one search per
// country name; every result is the same, which the tests hold the cached way to.
class CaptureSearch
{
public:
    using Compile = PatternSearcher::Compile;

    explicit CaptureSearch(Compile compile = Compile::Cached) : m_searcher(compile) {}

    Compile compile() const { return m_searcher.compile(); }

    // One search of text with pattern (up to its first NUL).
    PatternMatch match(const std::string& pattern, std::string_view text) const
    {
        return m_searcher.search(pattern, text);
    }
    // The first group from firstGroup on that took part, as FirstCapture gives it.
    std::string firstCapture(const std::string& pattern, std::string_view text,
                             int firstGroup) const
    {
        return match(pattern, text).firstTaken(text, firstGroup);
    }

private:
    PatternSearcher m_searcher;
};
