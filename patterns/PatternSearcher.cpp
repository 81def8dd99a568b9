/*
 * Runs one search through PatternCache's shared pattern or a CompiledPattern built for the call
 * with the interpreter, and cuts the first taken group out of the text.
 */
#include "patterns/PatternSearcher.h"

#include "patterns/CompiledPattern.h"
#include "patterns/PatternCache.h"

PatternMatch PatternSearcher::search(const std::string& pattern, std::string_view text) const
{
    if (m_compile == Compile::Cached)
        return PatternCache::pattern(pattern)->search(text);
    return CompiledPattern(pattern, CompiledPattern::Engine::Interpreter).search(text);
}

std::optional<std::string_view> PatternSearcher::firstCapture(const std::string& pattern,
                                                              std::string_view text,
                                                              int firstGroup) const
{
    const std::optional<PatternMatch::Span> group =
        search(pattern, text).firstTakenGroup(firstGroup);
    // A group ending past text.size() gives nothing rather than a view beyond text.
    if (!group || group->end > text.size())
        return std::nullopt;
    return text.substr(group->start, group->end - group->start);
}
