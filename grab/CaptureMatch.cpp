#include "grab/CaptureMatch.h"

#include <algorithm>

std::string CaptureMatch::firstTaken(std::string_view text, int firstGroup) const
{
    if (result <= 0)
        return {};
    for (int group = std::max(0, firstGroup); group < result && group < kSlots; ++group) {
        const Span& span = spans[static_cast<std::size_t>(group)];
        if (span.start == kNotTaken)
            continue;
        // "\K" in a lookahead could leave a match ending before it starts.
        if (span.end <= span.start || span.start >= text.size())
            return {};
        return std::string(text.substr(span.start, span.end - span.start));
    }
    return {};
}
