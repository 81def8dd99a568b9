/*
 * Picks the first taken group from a search's spans and copies its text out of the searched text.
 */
#include "patterns/PatternMatch.h"

#include <algorithm>

std::optional<PatternMatch::Span> PatternMatch::firstTakenGroup(int firstGroup) const
{
    if (result <= 0)
        return std::nullopt;
    // result bounds the slots filled: result 3 tries groups 0 to 2, and a negative firstGroup
    // starts at 0.
    for (int group = std::max(0, firstGroup); group < result && group < kSlots; ++group) {
        const Span& span = spans[static_cast<std::size_t>(group)];
        if (span.start == kNotTaken)
            continue;
        if (span.end < span.start)
            return std::nullopt;
        return span;
    }
    return std::nullopt;
}

std::string PatternMatch::firstTaken(std::string_view text, int firstGroup) const
{
    const std::optional<Span> span = firstTakenGroup(firstGroup);
    // A start at the text's end can only belong to an empty group, so empty text is the same
    // answer.
    if (!span || span->start >= text.size())
        return {};
    return std::string(text.substr(span->start, span->end - span->start));
}
