#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct pcre2_real_code_8;

// Most of a hostile page's work goes to a lazy dot run followed by one character, as in
// "Mail.*?>": the matcher tries the character at every position the run moves over, so counted
// item by item every step is one call into the work count. A plan writes the pattern's callouts
// out where the automatic ones stand, all but the one before that character, and the count
// makes up the run's steps from where the run started and where the character was found, or
// where the run could go no further. The total is the same, step for step.
//
// Only a run that nothing can enter but its own start is planned: one at the pattern's top
// level, in a pattern without a top-level alternation, recursion, verbs, callouts of its own,
// quoted text or extended syntax.
struct LazyRunPlan
{
    // The numbers of the written-out callouts.
    enum Callout : std::uint32_t
    {
        kBeforeRun = 1,
        kRunStart = 2,
        kRunFound = 3, // after the character that ends the run
        kAfterRun = 4,
    };

    std::string pattern; // with its callouts written out
    bool dotAll = false; // the run crosses line ends

    // The plan for pattern, which autoCode holds compiled with automatic callouts; nothing when
    // it has no run that may be planned.
    static std::optional<LazyRunPlan> find(std::string_view pattern,
                                           const pcre2_real_code_8* autoCode);
};
