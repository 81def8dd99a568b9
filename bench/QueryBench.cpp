// Measures how close a query run of the shipped modules comes to its limit: every simulated page
// takes a fixed delay, so a run can be no faster than the longest chain of pages one module must
// fetch one after another. Prints figures; passes or fails nothing.
//
//   quotera-bench [runs] [delay-ms]      (defaults: 5 runs, 50 ms)
#include "bench/RequestLogStats.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "query/QueryRun.h"
#include "query/ResultsTable.h"
#include "settings/SettingsStore.h"
#include "tests/support/TestParcel.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void pointHomeAtNewYork()
{
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
}

// 2 lb 3 oz, 10 x 6 x 4 in, from New York to Beverly Hills.
RateQuery domesticParcel()
{
    return TestParcel().weighing(994).measuring(254, 152, 101).valued(100.0);
}

void printRun(int run, double wallMs, const RequestLogStats& stats, int delayMs, int quotes)
{
    const double limitMs = stats.longestChain() * static_cast<double>(delayMs);
    std::printf("run %d: wall %.1f ms, limit %.0f ms (%d pages x %d ms), ratio %.3f, %d quotes\n",
                run, wallMs, limitMs, stats.longestChain(), delayMs,
                limitMs > 0 ? wallMs / limitMs : 0.0, quotes);
    for (const auto& [module, traffic] : stats.modules())
        std::printf("    %-9s %2d pages, %zu TCP connection(s), at most %d open at once\n",
                    qPrintable(module), traffic.pages, traffic.connections.size(),
                    traffic.peakConnections);
}

} // namespace

int main(int argc, char** argv)
{
    // A settings store of its own, set before anything opens one.
    QTemporaryDir workFolder;
    if (!workFolder.isValid())
        return 3;
    setenv("XDG_CONFIG_HOME", QFile::encodeName(workFolder.path()).constData(), 1);
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int delayMs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;

    const CarrierSimulator simulator({QStringLiteral("--delay-ms"), QString::number(delayMs)});
    if (!simulator.isRunning()) {
        std::fprintf(stderr, "quotera-bench: quotera-carriers did not start\n");
        return 2;
    }
    simulator.pointSettingsHere();
    pointHomeAtNewYork();

    for (int run = 1; run <= runs; ++run) {
        const qsizetype linesBefore = simulator.logLinesWithConnections().size();
        ResultsTable table;
        QueryRun queryRun(table);
        queryRun.setModuleFolder(CarrierSimulator::binFolder());
        const auto started = std::chrono::steady_clock::now();
        queryRun.start(domesticParcel());
        queryRun.waitForFinished(60000);
        const std::chrono::duration<double, std::milli> wall =
            std::chrono::steady_clock::now() - started;
        const RequestLogStats stats =
            RequestLogStats::fromLines(simulator.logLinesWithConnections().mid(linesBefore));
        printRun(run, wall.count(), stats, delayMs, table.rowCount());
    }
    return 0;
}
