// The input as the body of the maker's answer to the daily version check, served over loopback
// with status 200 (an error status for every fourth length) and read by the real check. Its
// outcome and the day it stores are compared with what a regular expression makes of the same
// bytes, so the reading of the first line and of the version's form are checked, not only run.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"
#include "fuzz/FuzzSettings.h"
#include "fuzz/TimerSignalBlocked.h"
#include "settings/SettingsStore.h"
#include "tests/support/LoopbackServer.h"
#include "update/VersionCheck.h"
#include "update/VersionText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

constexpr int kToday = 100;
const QString kLastCheck = QStringLiteral("LastVersionCheck");

LoopbackServer& site()
{
    static LoopbackServer server;
    return server;
}

// What the check must conclude from the reply it keeps: a version is one to four groups of
// digits joined by points, at the very start and followed by nothing or a line break.
VersionCheck::Outcome expectedOutcome(const std::string& kept)
{
    static const std::regex version("([0-9]+(\\.[0-9]+){0,3})([\\r\\n][\\s\\S]*)?");
    std::smatch match;
    if (!std::regex_match(kept, match, version))
        return VersionCheck::Outcome::NoAnswer;
    return match[1] == VersionText() ? VersionCheck::Outcome::Current
                                     : VersionCheck::Outcome::Differs;
}

} // namespace

// Four times the part of the answer that is read, so what follows the cut is sent too.
std::size_t FuzzAcceptedSize()
{
    return 4 * VersionCheck::kReplyBytes;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UsePrivateSettings();
    // The machine's proxy would take the loopback request elsewhere.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    const TimerSignalBlocked quietServer;
    site();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const int status = size % 4 == 3 ? 500 : 200;
    site().script({LoopbackServer::response(status, body)});
    SettingsStore::writeInt(QString(), kLastCheck, 0);

    const VersionCheck check(site().address(), [] { return kToday; });
    const VersionCheck::Outcome outcome = check.run();
    const VersionCheck::Outcome expected =
        status == 200 ? expectedOutcome(body.substr(0, VersionCheck::kReplyBytes))
                      : VersionCheck::Outcome::NoAnswer;
    FUZZ_CHECK(outcome == expected);

    // The day is stored only when a version came, and then the check is not due again today.
    const bool answered = outcome != VersionCheck::Outcome::NoAnswer;
    FUZZ_CHECK(SettingsStore::readInt(QString(), kLastCheck, 0) == (answered ? kToday : 0));
    if (answered)
        FUZZ_CHECK(check.run() == VersionCheck::Outcome::NotDue);
    return 0;
}
