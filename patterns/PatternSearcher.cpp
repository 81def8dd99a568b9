#include "patterns/PatternSearcher.h"

#include "patterns/CompiledPattern.h"
#include "patterns/PatternCache.h"

PatternMatch PatternSearcher::search(const std::string& pattern, std::string_view text) const
{
    if (m_compile == Compile::Cached)
        return PatternCache::pattern(pattern)->search(text);
    return CompiledPattern(pattern, CompiledPattern::Engine::Interpreter).search(text);
}
