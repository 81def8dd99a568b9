/*
 * Runs one search with a pattern that is either shared from the process-wide cache or compiled
 * afresh for the interpreter, then takes a group's text from the match.
 */
#include "grab/CaptureSearch.h"

#include "grab/CapturePattern.h"
#include "grab/CapturePatternCache.h"

CaptureMatch CaptureSearch::match(const std::string& pattern, std::string_view text) const
{
    if (m_compile == Compile::Cached)
        return CapturePatternCache::pattern(pattern)->search(text);
    return CapturePattern(pattern, CapturePattern::Engine::Interpreter).search(text);
}

std::string CaptureSearch::firstCapture(const std::string& pattern, std::string_view text,
                                        int firstGroup) const
{
    return match(pattern, text).firstTaken(text, firstGroup);
}
