#pragma once

#include "grab/CapturePattern.h"

#include <memory>
#include <string>

// Patterns compiled once, to machine code where it can be had, and shared by every search of the
// process. A compiled pattern is never changed by a search, so callers on several threads may
// use one at once.
class CapturePatternCache
{
public:
    // Beyond this many patterns the cache starts over: a country list file holds a few hundred.
    static constexpr std::size_t kMaxPatterns = 4096;

    static std::shared_ptr<const CapturePattern> pattern(const std::string& text);
};
