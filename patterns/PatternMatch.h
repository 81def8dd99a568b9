#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The outcome of one search: the matcher's result, the place of the whole match and of the
// first nine groups in the text searched, and the work the search took.
struct PatternMatch
{
    static constexpr int kSlots = 10;
    static constexpr std::size_t kNotTaken = static_cast<std::size_t>(-1);

    struct Span
    {
        std::size_t start = kNotTaken;
        std::size_t end = kNotTaken;
    };

    // Above 0: the number of slots filled. 0: a group beyond the slots took part, which leaves
    // no room for the answer, so the search counts as finding nothing. Below 0: no match, an
    // error, a pattern that did not compile or a search that ran out of work.
    int result = -1;
    std::array<Span, kSlots> spans{};
    // The work counted (see CompiledPattern), at most the search's budget.
    std::uint64_t work = 0;
    bool ranOutOfWork = false;

    // The first group from firstGroup on (0 is the whole match) that took part; an empty group
    // counts. Nothing when there is no match or no such group, or when that group ends before it
    // starts (as "\K" inside a lookaround could make it, where the matcher allows that at all).
    std::optional<Span> firstTakenGroup(int firstGroup) const;
    // The text of that group, empty when there is none. text must be the text searched.
    std::string firstTaken(std::string_view text, int firstGroup) const;
};
