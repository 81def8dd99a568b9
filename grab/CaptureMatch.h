#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The outcome of one search: the matcher's result and the place of the whole match and of the
// first nine groups in the text searched.
struct CaptureMatch
{
    static constexpr int kSlots = 10;
    static constexpr std::size_t kNotTaken = static_cast<std::size_t>(-1);

    struct Span
    {
        std::size_t start = kNotTaken;
        std::size_t end = kNotTaken;
    };

    // Above 0: the number of slots filled. 0: a group beyond the slots took part. Below 0: no
    // match, an error, a pattern that did not compile or a search that ran out of work.
    int result = -1;
    std::array<Span, kSlots> spans{};

    // The text of the first group from firstGroup on that took part (an empty group counts);
    // empty when there is no match or no such group. text must be the text searched.
    std::string firstTaken(std::string_view text, int firstGroup) const;
};
