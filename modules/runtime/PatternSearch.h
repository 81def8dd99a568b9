#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One search of a page with a Perl-compatible pattern, compiled with the multi-line option
// alone. Bounded in time whatever the page: every item the matcher tries, at every start
// position together, counts as a step against a budget of kBaseSteps and kStepsPerByte for each
// byte searched, and a search that runs out of steps finds nothing. One pass of the modules'
// patterns over a whole page takes up to three steps a byte, so only a page that makes a pattern
// start over and over across its length (a cost that grows with the square of its size) runs
// out. What a single item does is one step however far it reads: a pattern must not let a
// repeat of one character run on over the page from each of many places (see the parcel walk's
// prices).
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
    static constexpr std::uint64_t kBaseSteps = 10'000;
    static constexpr std::uint64_t kStepsPerByte = 6;

    explicit PatternSearch(const std::string& pattern) : m_pattern(pattern) {}

    // The first group, from index firstGroup on, that took part in the first match of the
    // pattern in subject; nothing when there is no match, no such group, the pattern does not
    // compile or the search ran out of steps.
    std::optional<Span> firstTakenGroup(const char* subject, std::size_t subjectBytes,
                                        int firstGroup);

    // After a search: the steps it took, and whether it was stopped for running out of them.
    std::uint64_t stepsTaken() const { return m_steps; }
    bool ranOutOfSteps() const { return m_ranOut; }

    static std::uint64_t budgetFor(std::size_t subjectBytes)
    {
        return kBaseSteps + kStepsPerByte * static_cast<std::uint64_t>(subjectBytes);
    }

private:
    std::string m_pattern;
    std::uint64_t m_steps = 0;
    bool m_ranOut = false;
};
