#pragma once

#include "patterns/PatternMatch.h"

#include <optional>
#include <string>
#include <string_view>

// How searches get their compiled patterns. Cached is the program's way: each pattern compiled
// once per process, to machine code. Afresh compiles every pattern for its one search and runs it
// with the interpreter; every result is the same, which the tests hold the cached way to.
class PatternSearcher
{
public:
    enum class Compile
    {
        Cached,
        Afresh,
    };

    explicit PatternSearcher(Compile compile = Compile::Cached) : m_compile(compile) {}

    Compile compile() const { return m_compile; }

    // One search of text with pattern (up to its first NUL).
    PatternMatch search(const std::string& pattern, std::string_view text) const;
    // The first group from firstGroup on (0 is the whole match) that took part in that search,
    // as a view into text. Nothing when there is no match or no such group, a group past the
    // ninth took part, the pattern does not compile or the search ran out of work.
    std::optional<std::string_view> firstCapture(const std::string& pattern, std::string_view text,
                                                 int firstGroup) const;

private:
    Compile m_compile;
};
