#pragma once

#include "patterns/CompiledPattern.h"

#include <cstddef>
#include <memory>
#include <string>

// Patterns compiled once, to machine code where it can be had, and shared by every search of the
// process; the carrier modules search from several threads at once. A compiled pattern is never
// changed by a search, so callers on several threads may use one at once.
class PatternCache
{
public:
    // Beyond this many patterns the cache starts over: a country list file holds a few hundred,
    // the modules a few dozen.
    static constexpr std::size_t kMaxPatterns = 4096;

    static std::shared_ptr<const CompiledPattern> pattern(const std::string& text);
};
