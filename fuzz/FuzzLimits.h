#pragma once

#include <cstddef>

// What scripts/fuzz.sh gives a target and what the harness holds every input to, defined by a
// target from its code's own limits and from measured costs. A target that defines neither is
// run with libFuzzer's own input size and a second per input.

// The longest input the code path under test accepts, in bytes (libFuzzer's -max_len).
std::size_t FuzzAcceptedSize();

// The processor time one input may take: a fixed part, and a part per MiB of input where the
// cost grows with the length. Processor time, not the clock's, so a busy machine makes no
// finding; an input over the bound is a finding like a crash.
struct FuzzTimeBound
{
    double fixedSeconds = 1.0;
    double secondsPerMiB = 0.0;

    double secondsFor(std::size_t bytes) const;

    // A second plus three times a measured worst case per MiB: the same input measured up to
    // twice as long on a machine whose cores were shared, and a cost that grows past that is a
    // slowdown to look at.
    static FuzzTimeBound fromMeasuredWorst(double secondsPerMiB);
};
FuzzTimeBound FuzzInputTimeBound();

// The clock's limit for one input (libFuzzer's -timeout), which catches an input that never
// ends: the bound at the accepted size, with ample room for a machine shared with other work.
int FuzzSecondsPerInput();
