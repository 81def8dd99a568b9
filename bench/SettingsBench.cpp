// Measures what the settings store costs a dialog that saves many values and a reader that
// reads many: every value through a store opened for it alone, against all of them through one
// SettingsSession. Runs in a settings folder of its own; prints figures, passes nothing.
//
//   quotera-settings-bench [rounds]      (default: 20 rounds; the median is shown)
#include "bench/BenchArguments.h"
#include "settings/SettingsSession.h"
#include "settings/SettingsStore.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The configuration dialog's General page: three texts, eleven numbers and the fee.
const char* const kTexts[] = {"OCountry", "OZip", "Proxy"};
// Ten names; with the three texts and the fee they make the 14 values the printed figures speak
// of.
const char* const kNumbers[] = {"TextAsHtml", "CustomText", "LinkInTables", "AutoFront",
                                "AutoGrab",   "Metric",     "StayTray",     "TaskTray",
                                "MaxRecent",  "ExtraCols"};

// Writes the same 14 values as writeEachOnItsOwn, with the same section and values, so the two
// save timings differ only in how the store is reached.
void writeAll(SettingsSession& session, int round)
{
    for (const char* name : kTexts)
        session.writeText(QString(), QString::fromLatin1(name), QString::number(round));
    // round % 2 alternates 0 and 1, e.g. round 3 writes 1, so each round stores something other
    // than the round before.
    for (const char* name : kNumbers)
        session.writeInt(QString(), QString::fromLatin1(name), round % 2);
    // Round 3 writes a fee of 0.75.
    session.writeFee(round * 0.25);
}

void writeEachOnItsOwn(int round)
{
    for (const char* name : kTexts)
        SettingsStore::writeText(QString(), QString::fromLatin1(name), QString::number(round));
    for (const char* name : kNumbers)
        SettingsStore::writeInt(QString(), QString::fromLatin1(name), round % 2);
    SettingsStore::writeFee(round * 0.25);
}

// The session ends with this call, so whatever it does on going out of scope falls inside the
// timed work.
void writeInOneSession(int round)
{
    SettingsSession session;
    writeAll(session, round);
}

// Adds text lengths, numbers and the fee only so the reads have a result to hand back; the sum
// itself means nothing.
int readEachOnItsOwn()
{
    int sum = 0;
    for (const char* name : kTexts)
        sum +=
            static_cast<int>(SettingsStore::readText(QString(), QString::fromLatin1(name)).size());
    for (const char* name : kNumbers)
        sum += SettingsStore::readInt(QString(), QString::fromLatin1(name), 0);
    return sum + static_cast<int>(SettingsStore::readFee());
}

int readInOneSession()
{
    const SettingsSession session;
    int sum = 0;
    for (const char* name : kTexts)
        sum += static_cast<int>(session.readText(QString(), QString::fromLatin1(name)).size());
    for (const char* name : kNumbers)
        sum += session.readInt(QString(), QString::fromLatin1(name), 0);
    return sum + static_cast<int>(session.readFee());
}

// Times each round on the steady clock and returns the middle of the sorted times, e.g. with 20
// rounds the one at index 10. rounds must be at least 1: with none, times is empty when indexed.
double medianMs(int rounds, const std::function<void(int)>& work)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work(round);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = benchNumber(argc, argv, 1, 20);
    QTemporaryDir configHome;
    if (!configHome.isValid())
        return 1;
    // Set before any settings call below, so every store this run opens sees the temporary folder.
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());

    // Each read's sum goes into this volatile variable so the timed reads count as work that is
    // kept.
    volatile int sink = 0;
    // Writes are timed before reads, so the read rounds find the values the write rounds stored.
    const double eachWrite = medianMs(rounds, writeEachOnItsOwn);
    const double oneWrite = medianMs(rounds, writeInOneSession);
    const double eachRead = medianMs(rounds, [&sink](int) { sink = sink + readEachOnItsOwn(); });
    const double oneRead = medianMs(rounds, [&sink](int) { sink = sink + readInOneSession(); });
    std::printf("settings store, 14 values (the General page), median of %d rounds:\n", rounds);
    std::printf("  save, each value on its own:  %8.3f ms (the file written 14 times)\n",
                eachWrite);
    std::printf("  save, one session:            %8.3f ms (the file written once)\n", oneWrite);
    std::printf("  read, each value on its own:  %8.3f ms (a store opened for each)\n", eachRead);
    std::printf("  read, one session:            %8.3f ms (one store opened)\n", oneRead);
    return 0;
}
