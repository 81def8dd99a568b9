// Sits between libFuzzer and every target (linked with --wrap=LLVMFuzzerTestOneInput): it holds
// each input to the target's time bound, notes the longest and the slowest input, printed when
// the run ends normally, and answers scripts/fuzz.sh's question for a target's limits, so the
// script needs no table of its own and a target added later runs at its own sizes.
#include "fuzz/FuzzLimits.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

extern "C" int __real_LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The clock may run this much faster than the processor time of one input on a machine whose
// cores are shared with other work: a 1 MiB country list took 7 s of processor time and 94 s
// by the clock beside a dozen other busy processes on two cores.
constexpr double kBusyMachineFactor = 15.0;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

std::size_t g_longestInput = 0;
double g_slowestSeconds = 0.0;
std::size_t g_slowestInput = 0;

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void printRunFigures()
{
    std::fprintf(stderr, "quotera-fuzz: longest input tried: %zu\n", g_longestInput);
    std::fprintf(stderr, "quotera-fuzz: slowest input: %.3f s of processor time for %zu bytes\n",
                 g_slowestSeconds, g_slowestInput);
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
        std::atexit(printRunFigures);
    }
};

const LimitsQuery g_limitsQuery;

} // namespace

double FuzzTimeBound::secondsFor(std::size_t bytes) const
{
    return fixedSeconds + secondsPerMiB * static_cast<double>(bytes) / kBytesPerMiB;
}

FuzzTimeBound FuzzTimeBound::fromMeasuredWorst(double secondsPerMiB)
{
    constexpr double kMargin = 3.0;
    return {1.0, kMargin * secondsPerMiB};
}

__attribute__((weak)) std::size_t FuzzAcceptedSize()
{
    return 0;
}

__attribute__((weak)) FuzzTimeBound FuzzInputTimeBound()
{
    return FuzzTimeBound();
}

int FuzzSecondsPerInput()
{
    const double bound = FuzzInputTimeBound().secondsFor(FuzzAcceptedSize());
    return static_cast<int>(std::ceil(kBusyMachineFactor * bound));
}

extern "C" int __wrap_LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > g_longestInput)
        g_longestInput = size;
    const double start = processorSeconds();
    const int result = __real_LLVMFuzzerTestOneInput(data, size);
    const double seconds = processorSeconds() - start;
    if (seconds > g_slowestSeconds) {
        g_slowestSeconds = seconds;
        g_slowestInput = size;
    }
    const double bound = FuzzInputTimeBound().secondsFor(size);
    if (seconds > bound) {
        std::fprintf(stderr,
                     "quotera-fuzz: an input of %zu bytes took %.3f s of processor time; the "
                     "bound is %.3f s\n",
                     size, seconds, bound);
        std::abort();
    }
    return result;
}
