// Measures how close the shipped modules come to their limits when every simulated page takes a
// fixed delay: a Posterna domestic lookup against the time of two pages (its rate page, then its
// receipt pages side by side), a whole quotera-cli run of both modules against the old
// sequential chain (the longest chain of pages one module fetched one after another), and query
// runs of the program against the longest chain they still have. Each with the module option
// "Connections" at 1 (one page after another, as before) and at 6. Prints figures, with the most
// connections each module had open at once; passes or fails nothing.
//
//   quotera-bench [runs] [delay-ms]      (defaults: 5 runs, 50 ms)
#include "bench/BenchArguments.h"
#include "bench/BenchHome.h"
#include "bench/RequestLogStats.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "query/LoadedModule.h"
#include "query/QueryRun.h"
#include "query/ResultsTable.h"
#include "settings/SettingsStore.h"
#include "tests/support/TestParcel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

RateQuery domesticParcel();

const QStringList kModules = {QStringLiteral("Posterna"), QStringLiteral("Parcelon")};

void setConnections(int connections)
{
    for (const QString& module : kModules)
        SettingsStore::writeInt(module, QStringLiteral("Connections"), connections);
}

// Runs work, and reads what the simulator logged meanwhile.
RequestLogStats measured(const CarrierSimulator& simulator, const std::function<void()>& work,
                         double* wallMs)
{
    const qsizetype linesBefore = simulator.logLinesWithConnections().size();
    const auto started = std::chrono::steady_clock::now();
    work();
    *wallMs = Milliseconds(std::chrono::steady_clock::now() - started).count();
    return RequestLogStats::fromLines(simulator.logLinesWithConnections().mid(linesBefore));
}

QString trafficText(const RequestLogStats& stats)
{
    QStringList parts;
    for (const auto& [module, traffic] : stats.modules())
        parts.append(QStringLiteral("%1 %2 pages, %3 connection(s), at most %4 at once")
                         .arg(module)
                         .arg(traffic.pages)
                         .arg(traffic.connections.size())
                         .arg(traffic.peakConnections));
    return parts.join(QStringLiteral("; "));
}

void printAgainst(const char* what, double wallMs, double limitMs, const RequestLogStats& stats)
{
    std::printf("    %-10s wall %6.1f ms, limit %4.0f ms, ratio %.2f  (%s)\n", what, wallMs,
                limitMs, limitMs > 0 ? wallMs / limitMs : 0.0, qPrintable(trafficText(stats)));
}

std::int32_t takeQuote(RateQuery*)
{
    return 1;
}

void runCommandLine()
{
    QProcess cli;
    cli.setWorkingDirectory(CarrierSimulator::binFolder());
    cli.start(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli")),
              {QStringLiteral("--to"), QStringLiteral("usa"), QStringLiteral("--zip"),
               QStringLiteral("90210"), QStringLiteral("--weight"), QStringLiteral("2lb3oz"),
               QStringLiteral("--length"), QStringLiteral("10in"), QStringLiteral("--height"),
               QStringLiteral("6in"), QStringLiteral("--width"), QStringLiteral("4in"),
               QStringLiteral("--value"), QStringLiteral("100")});
    cli.waitForFinished(60000);
}

// A Posterna domestic lookup against two pages: its rate page, then every receipt page at once.
// The module is loaded before the clock starts.
void benchPosternaDomestic(const CarrierSimulator& simulator, int runs, int delayMs)
{
    std::printf("Posterna domestic lookup against two pages (goal: at most 1.2 x):\n");
    QString error;
    const auto module = LoadedModule::load(
        QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("Posterna.rqm")), &error);
    if (!module) {
        std::printf("    Posterna.rqm: %s\n", qPrintable(error));
        return;
    }
    const auto lookUp = [&module] {
        RateQuery query = domesticParcel();
        module->queryShipRate()(&query, takeQuote);
    };
    for (const int connections : {1, 6}) {
        setConnections(connections);
        for (int run = 1; run <= runs; ++run) {
            double wallMs = 0.0;
            const RequestLogStats stats = measured(simulator, lookUp, &wallMs);
            const QByteArray label = QStringLiteral("N=%1 #%2").arg(connections).arg(run).toUtf8();
            printAgainst(label.constData(), wallMs, 2.0 * delayMs, stats);
        }
    }
}

// The whole command line, process start included, against the chain of pages the busiest
// module fetched one after another before (measured with one connection).
void benchCommandLine(const CarrierSimulator& simulator, int runs, int delayMs)
{
    std::printf(
        "quotera-cli, both modules, against the old sequential chain (goal: at most 0.6 x):\n");
    setConnections(1);
    double ignoredMs = 0.0;
    const int chain = measured(simulator, runCommandLine, &ignoredMs).longestChain();
    for (const int connections : {1, 6}) {
        setConnections(connections);
        for (int run = 1; run <= runs; ++run) {
            double wallMs = 0.0;
            const RequestLogStats stats = measured(simulator, runCommandLine, &wallMs);
            const QByteArray label = QStringLiteral("N=%1 #%2").arg(connections).arg(run).toUtf8();
            printAgainst(label.constData(), wallMs, static_cast<double>(chain) * delayMs, stats);
        }
    }
}

// 2 lb 3 oz, 10 x 6 x 4 in, from New York to Beverly Hills.
RateQuery domesticParcel()
{
    return TestParcel().weighing(994).measuring(254, 152, 101).valued(100.0);
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir workFolder;
    if (!useOwnSettingsStore(workFolder))
        return 3;
    QCoreApplication application(argc, argv);
    const int runs = benchNumber(argc, argv, 1, 5);
    const int delayMs = benchNumber(argc, argv, 2, 50);

    const CarrierSimulator simulator({QStringLiteral("--delay-ms"), QString::number(delayMs)});
    if (!simulator.isRunning()) {
        std::fprintf(stderr, "quotera-bench: quotera-carriers did not start\n");
        return 2;
    }
    simulator.pointSettingsHere();
    pointHomeAtNewYork();

    benchPosternaDomestic(simulator, runs, delayMs);
    benchCommandLine(simulator, runs, delayMs);

    // The program's query run: its limit is the longest chain a module still fetches one page
    // after another (the two pages of Posterna side by side; Parcelon's one page).
    std::printf("query run of the program against its longest chain of pages:\n");
    for (const int connections : {1, 6}) {
        setConnections(connections);
        for (int run = 1; run <= runs; ++run) {
            ResultsTable table;
            QueryRun queryRun(table);
            queryRun.setModuleFolder(CarrierSimulator::binFolder());
            double wallMs = 0.0;
            const RequestLogStats stats = measured(
                simulator,
                [&queryRun] {
                    queryRun.start(domesticParcel());
                    queryRun.waitForFinished(60000);
                },
                &wallMs);
            const int chain = connections == 1 ? stats.longestChain() : 2;
            const QByteArray label = QStringLiteral("N=%1 #%2").arg(connections).arg(run).toUtf8();
            printAgainst(label.constData(), wallMs, static_cast<double>(chain) * delayMs, stats);
        }
    }
    return 0;
}
