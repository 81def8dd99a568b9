#pragma once

#include "patterns/PatternCompile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Most of a hostile page's work goes to a lazy dot run and what ends it, as in "Mail.*?>": the
// matcher tries the end at every position the run moves over, so counted item by item every
// step is a call into the work count. A plan writes the pattern's callouts out where the
// automatic ones stand, all but those a step of the run makes, and the count makes up the
// run's steps from where the run started and where its end was found, or where the run could
// go no further. The total is the same, step for step.
//
// The end is one literal character, or a group of alternatives that each begin with one: a
// step then tries the group and each alternative's first character, in order. Only a run that
// nothing can enter but its own start is planned: one at the pattern's top level, in a pattern
// without a top-level alternation and with nothing PatternOutline does not follow.
struct LazyRunPlan
{
    // The numbers of the written-out callouts. kRunFound + i follows the character the i-th
    // callout of a step tries.
    enum Callout : std::uint32_t
    {
        kBeforeRun = 1,
        kRunStart = 2,
        kAfterRun = 3,
        kRunFound = 16,
    };

    std::string pattern; // with its callouts written out
    // The pattern as written, compiled; checked to hold the automatic callouts' items.
    std::unique_ptr<pcre2_real_code_8, CompiledFree> code;
    bool dotAll = false;            // the run crosses line ends
    std::uint32_t stepCallouts = 1; // the callouts each step of the run makes

    // The plan for pattern, which autoCode holds compiled with automatic callouts; nothing when
    // it has no run that may be planned.
    static std::optional<LazyRunPlan> find(std::string_view pattern,
                                           const pcre2_real_code_8* autoCode);
};
