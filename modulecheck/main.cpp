// quotera-module-check: runs the same matrix against any carrier module file.
#include "modulecheck/CheckReport.h"
#include "modulecheck/ModuleCheck.h"
#include "modulecheck/PrivateSettings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultTimeoutSeconds = 5;
constexpr int kLongestTimeoutSeconds = 3600;

const char kUsage[] =
    "usage: quotera-module-check [--timeout T] FILE.rqm ...\n"
    "\n"
    "Loads each carrier module as Quotera does and runs a matrix of checks against it: its\n"
    "exports, 20 loads and unloads, a matrix of parcels, a cancel, and the network failing\n"
    "through a proxy of the checker's own on this computer (refused, stalled, status 500, a\n"
    "garbage reply). Prints one line per check and a summary per module.\n"
    "\n"
    "  --timeout T  the program setting Timeout the modules get, in seconds (1 to 3600,\n"
    "               default 5); a lookup that takes longer than 4 x T + 2 s never ends\n"
    "\n"
    "The modules read the settings of the user running the checker, in a copy: the checks\n"
    "change nothing in them. Exit status: 0 when every module passes every check, 1 when any\n"
    "fails, 2 for a usage error.\n";

struct Arguments
{
    int timeoutSeconds = kDefaultTimeoutSeconds;
    std::vector<std::string> files;
};

// Accepts only a decimal number filling the whole text and lying from 1 to 3600. "0", "3601", "5s"
// and "" fail, and so does an overflowing number, since strtol then gives LONG_MAX. strtol skips
// leading blanks, so " 5" passes.
std::optional<int> wholeNumber(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > kLongestTimeoutSeconds)
        return std::nullopt;
    return static_cast<int>(value);
}

// Arguments, or nothing after the usage error has been said.
std::optional<Arguments> parse(int argc, char** argv)
{
    Arguments arguments;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        // Takes the next argument as its value, and a --timeout with no next argument is an error.
        // A later --timeout replaces an earlier one.
        if (argument == "--timeout") {
            const std::optional<int> seconds =
                index + 1 < argc ? wholeNumber(argv[++index]) : std::nullopt;
            if (!seconds) {
                std::fprintf(stderr, "quotera-module-check: --timeout takes whole seconds from "
                                     "1 to 3600\n");
                return std::nullopt;
            }
            arguments.timeoutSeconds = *seconds;
        } else if (argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "quotera-module-check: unknown option %s\n\n%s", argv[index],
                         kUsage);
            return std::nullopt;
        } else {
            arguments.files.push_back(argument);
        }
    }
    // Options alone are a usage error.
    if (arguments.files.empty()) {
        std::fprintf(stderr, "quotera-module-check: no module file given\n\n%s", kUsage);
        return std::nullopt;
    }
    return arguments;
}

std::string fileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// In a child process of its own, so that a module that crashes takes only its own check down.
[[noreturn]] void checkInChild(const std::string& path, std::chrono::milliseconds lookupLimit)
{
    // Only the report's summary decides the exit status, unless a lookup never ended.
    CheckReport report(fileName(path));
    ModuleCheck check(path, lookupLimit, report);
    const bool ended = check.run();
    const bool passed = report.summary();
    std::fflush(stdout);
    // stdout was flushed just above because _Exit flushes nothing. It also runs no atexit handlers
    // or static destructors, which could unload the module.
    if (!ended)
        std::_Exit(1); // a lookup still runs in the module, which must not be unloaded
    std::exit(passed ? 0 : 1);
}

bool checkOne(const std::string& path, std::chrono::milliseconds lookupLimit)
{
    // Flushed before the fork, so text still buffered is not printed a second time by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::printf("%s: not checked, no process could be started for it (%s)\n\n",
                    fileName(path).c_str(), std::strerror(errno));
        return false;
    }
    if (child == 0)
        checkInChild(path, lookupLimit);
    int status = 0;
    // Retried when a signal interrupts the wait, so the child's status is always collected.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0;
    // A child that neither exited nor was signalled reports signal 0.
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::printf("  FAIL  crash: the module took the checker's process down (signal %d, %s) in the "
                "check after the last line above\n%s: FAILED, it crashed\n\n",
                signal, strsignal(signal), fileName(path).c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> arguments = parse(argc, argv);
    if (!arguments)
        return 2;
    // Made before any module is loaded and before the first fork, so every child inherits the
    // redirected settings.
    const PrivateSettings settings(arguments->timeoutSeconds);
    if (!settings.isValid()) {
        std::fprintf(stderr, "quotera-module-check: no temporary folder for the settings\n");
        return 1;
    }
    // The checker's proxy is on this computer; a no_proxy list must not send a module past it.
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
    // For the default 5 s this gives 4 × 5 + 2 = 22 s; for 3600 s it gives 14402 s.
    const auto lookupLimit = std::chrono::seconds(4 * arguments->timeoutSeconds + 2);
    bool passed = true;
    // checkOne comes first in the expression, so every file is still checked after one fails.
    for (const std::string& path : arguments->files)
        passed = checkOne(path, lookupLimit) && passed;
    return passed ? 0 : 1;
}
