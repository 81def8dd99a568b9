// Sits between libFuzzer and every target (linked with --wrap=LLVMFuzzerTestOneInput): it notes
// the longest input tried, printed when the run ends normally, and answers scripts/fuzz.sh's
// question for a target's limits, so the script needs no table of its own and a target added
// later is run at its own sizes.
#include "fuzz/FuzzLimits.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

extern "C" int __real_LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::size_t g_longestInput = 0;

void printLongestInput()
{
    std::fprintf(stderr, "quotera-fuzz: longest input tried: %zu\n", g_longestInput);
}

// QUOTERA_FUZZ_LIMITS=print makes the target print its limits and end before libFuzzer starts.
struct LimitsQuery
{
    LimitsQuery()
    {
        const char* query = std::getenv("QUOTERA_FUZZ_LIMITS");
        if (query && std::strcmp(query, "print") == 0) {
            std::printf("%zu %d\n", FuzzAcceptedSize(), FuzzSecondsPerInput());
            std::fflush(stdout);
            _exit(0);
        }
        std::atexit(printLongestInput);
    }
};

const LimitsQuery g_limitsQuery;

} // namespace

__attribute__((weak)) std::size_t FuzzAcceptedSize()
{
    return 0;
}

__attribute__((weak)) int FuzzSecondsPerInput()
{
    return 1;
}

extern "C" int __wrap_LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > g_longestInput)
        g_longestInput = size;
    return __real_LLVMFuzzerTestOneInput(data, size);
}
