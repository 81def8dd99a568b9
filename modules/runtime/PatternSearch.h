#pragma once

#include <cstddef>
#include <optional>
#include <string>

// One search of a page with a Perl-compatible pattern, compiled with the multi-line option
// alone. Bounded: a pattern that backtracks without end is stopped and counts as no match.
class PatternSearch
{
public:
    struct Span
    {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    // Room for the whole match and nine groups; later groups are not seen.
    static constexpr int kGroupSlots = 10;

    // The first group, from index firstGroup on, that took part in the first match of pattern
    // in subject; nothing when there is no match, no such group or the pattern does not compile.
    static std::optional<Span> firstTakenGroup(const std::string& pattern, const char* subject,
                                               std::size_t subjectBytes, int firstGroup);
};
