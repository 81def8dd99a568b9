#pragma once

#include "patterns/PatternSearcher.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One search of a page with a Perl-compatible pattern, compiled with the multi-line option alone
// (once per process, shared by every lookup on every thread). Bounded in time whatever the page
// by the work rule of CompiledPattern: a search that runs out of work finds nothing. One pass of
// the modules' patterns over a whole page stays far below the budget, so only a page that makes
// a pattern start over and over across its length runs out.
class PatternSearch
{
public:
    struct Span
    {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    explicit PatternSearch(const std::string& pattern, PatternSearcher searcher = PatternSearcher())
        : m_pattern(pattern), m_searcher(searcher)
    {
    }

    // The first group, from index firstGroup on, that took part in the first match of the
    // pattern in subject; nothing when there is no match, no such group, a group past the ninth
    // took part, the pattern does not compile or the search ran out of work.
    std::optional<Span> firstTakenGroup(const char* subject, std::size_t subjectBytes,
                                        int firstGroup);

    // After a search: the work it took, and whether it was stopped for running out of it.
    std::uint64_t stepsTaken() const { return m_steps; }
    bool ranOutOfSteps() const { return m_ranOut; }

    static std::uint64_t budgetFor(std::size_t subjectBytes);

private:
    std::string m_pattern;
    PatternSearcher m_searcher;
    std::uint64_t m_steps = 0;
    bool m_ranOut = false;
};
