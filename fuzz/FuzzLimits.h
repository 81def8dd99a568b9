#pragma once

#include <cstddef>

// What scripts/fuzz.sh gives a target, defined by each target from its code's own limits.
// A target that defines neither is run with libFuzzer's defaults and a second per input.

// The longest input the code path under test accepts, in bytes (libFuzzer's -max_len).
std::size_t FuzzAcceptedSize();
// How long one input may take before it counts as a hang, in whole seconds (-timeout).
int FuzzSecondsPerInput();
