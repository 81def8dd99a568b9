// Measures quotera-cli --batch against its limits: every simulated page takes a fixed delay, so a
// list can be quoted no faster than its orders shared among the jobs, each taking the chain of
// pages of one order, nor faster than the busiest carrier's pages shared among its module's
// connections. Prints the connections each carrier saw (kept connections serve many orders), the
// same list over https against plain http, the program's peak memory, and the peak memory of a
// short and a long list, to show that a list streams through. Prints figures; passes or fails
// nothing.
//
//   quotera-batch-bench [orders] [delay-ms] [long-list-orders]
//   (defaults: 200 orders, 50 ms, 10000 orders; 0 long-list orders leaves the memory runs out)
#include "bench/BenchArguments.h"
#include "bench/BenchHome.h"
#include "bench/RequestLogStats.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "web/InternetSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct CliFigures
{
    int exitCode = -1;
    double wallMs = 0.0;
    long peakKib = 0; // the process's high-water mark of resident memory
};

// orders copies of one domestic parcel (2 lb 3 oz, 10 x 6 x 4 in, to 90210), each its own order.
QString writeList(const QTemporaryDir& folder, int orders)
{
    const QString path = folder.filePath(QStringLiteral("orders-%1.csv").arg(orders));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("order,to,zip,weight,length,height,width,value\n");
    for (int order = 1; order <= orders; ++order)
        file.write(QStringLiteral("B%1,usa,90210,2lb3oz,10in,6in,4in,100\n").arg(order).toUtf8());
    return path;
}

long highWaterKib(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The whole quotera-cli process, output thrown away, its memory's high-water mark read until it
// ends.
CliFigures runBatch(const QString& list, int jobs, const QString& authorityFile = QString())
{
    QProcess process;
    if (!authorityFile.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(InternetSession::kAuthorityFileVariable),
                           authorityFile);
        process.setProcessEnvironment(environment);
    }
    process.setProgram(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli")));
    process.setArguments(
        {QStringLiteral("--batch"), list, QStringLiteral("--jobs"), QString::number(jobs)});
    process.setWorkingDirectory(CarrierSimulator::binFolder());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    CliFigures figures;
    const auto started = std::chrono::steady_clock::now();
    process.start();
    if (!process.waitForStarted())
        return figures;
    const qint64 pid = process.processId();
    while (!process.waitForFinished(20)) {
        const long kib = highWaterKib(pid);
        if (kib > figures.peakKib)
            figures.peakKib = kib;
    }
    const std::chrono::duration<double, std::milli> wall =
        std::chrono::steady_clock::now() - started;
    figures.wallMs = wall.count();
    figures.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return figures;
}

// Every module's "Connections" option is left at its default here.
constexpr int kConnections = 6;

// A module's first page comes alone; the pages after it go side by side, up to its connections
// at once. The chain of an order is that of its module with the most pages.
int chainPages(const RequestLogStats& oneOrder)
{
    const int pages = oneOrder.longestChain();
    return pages <= 1 ? pages : 1 + (pages - 1 + kConnections - 1) / kConnections;
}

void printTraffic(const RequestLogStats& stats)
{
    for (const auto& [module, traffic] : stats.modules())
        std::printf("    %-9s %5d pages, %4zu TCP connection(s) in all, at most %d open at once "
                    "(limit %d)\n",
                    qPrintable(module), traffic.pages, traffic.connections.size(),
                    traffic.peakConnections, kConnections);
}

// A throw-away authority and a certificate for 127.0.0.1 it signed, made by the project's script;
// the simulator's --tls arguments, or nothing when it could not be made.
QStringList makeAuthority(const QTemporaryDir& folder, QString* authorityFile)
{
    const QString path = folder.filePath(QStringLiteral("authority"));
    QProcess maker;
    maker.start(QStringLiteral("bash"),
                {QStringLiteral(QUOTERA_SOURCE_DIR "/scripts/make-test-ca.sh"), path});
    if (!maker.waitForFinished(30000) || maker.exitCode() != 0)
        return {};
    *authorityFile = path + QStringLiteral("/ca.pem");
    return {QStringLiteral("--tls"), path + QStringLiteral("/server.pem"),
            path + QStringLiteral("/server.key")};
}

struct BatchRun
{
    CliFigures figures;
    RequestLogStats stats;
};

BatchRun quoteList(const CarrierSimulator& simulator, const QString& list, int jobs,
                   const QString& authorityFile = QString())
{
    const qsizetype linesBefore = simulator.logLinesWithConnections().size();
    BatchRun run;
    run.figures = runBatch(list, jobs, authorityFile);
    run.stats = RequestLogStats::fromLines(simulator.logLinesWithConnections().mid(linesBefore));
    return run;
}

// However many jobs, the busiest carrier's pages pass through its connections.
double connectionCapMs(const RequestLogStats& stats, int delayMs)
{
    return std::ceil(static_cast<double>(stats.longestChain()) / kConnections) *
           static_cast<double>(delayMs);
}

int connectionsInAll(const RequestLogStats& stats)
{
    int connections = 0;
    for (const auto& [module, traffic] : stats.modules())
        connections += static_cast<int>(traffic.connections.size());
    return connections;
}

int pagesInAll(const RequestLogStats& stats)
{
    int pages = 0;
    for (const auto& [module, traffic] : stats.modules())
        pages += traffic.pages;
    return pages;
}

void printAgainstLimits(int orders, int jobs, int chain, int delayMs, const BatchRun& run)
{
    const double limitMs =
        std::ceil(static_cast<double>(orders) / jobs) * chain * static_cast<double>(delayMs);
    const double capMs = connectionCapMs(run.stats, delayMs);
    std::printf("%d orders, %d jobs: %.1f ms, exit %d, peak memory %.1f MiB\n", orders, jobs,
                run.figures.wallMs, run.figures.exitCode, run.figures.peakKib / 1024.0);
    std::printf("    against orders / jobs x chain: limit %.0f ms (%d / %d x %d pages x %d ms), "
                "ratio %.3f\n",
                limitMs, orders, jobs, chain, delayMs,
                limitMs > 0 ? run.figures.wallMs / limitMs : 0.0);
    std::printf("    against the connection cap: limit %.0f ms (%d pages / %d connections x %d "
                "ms), ratio %.3f (goal <= 1.2)\n",
                capMs, run.stats.longestChain(), kConnections, delayMs,
                capMs > 0 ? run.figures.wallMs / capMs : 0.0);
    printTraffic(run.stats);
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir workFolder;
    if (!useOwnSettingsStore(workFolder))
        return 3;
    QCoreApplication application(argc, argv);
    const int orders = benchNumber(argc, argv, 1, 200);
    const int delayMs = benchNumber(argc, argv, 2, 50);
    const int longOrders = benchNumber(argc, argv, 3, 10000, 0);
    const QString delay = QString::number(delayMs);

    double plainMs = 0.0;
    {
        const CarrierSimulator simulator({QStringLiteral("--delay-ms"), delay});
        if (!simulator.isRunning()) {
            std::fprintf(stderr, "quotera-batch-bench: quotera-carriers did not start\n");
            return 2;
        }
        simulator.pointSettingsHere();
        pointHomeAtNewYork();

        const BatchRun one = quoteList(simulator, writeList(workFolder, 1), 1);
        const int chain = chainPages(one.stats);
        std::printf("one order: %.1f ms (whole process), chain %d pages x %d ms\n",
                    one.figures.wallMs, chain, delayMs);
        printTraffic(one.stats);

        const BatchRun twenty = quoteList(simulator, writeList(workFolder, 20), 2);
        std::printf("20 orders, 2 jobs: %d requests over %d TCP connections (goal: at most %d "
                    "per carrier, twice its limit)\n",
                    pagesInAll(twenty.stats), connectionsInAll(twenty.stats), 2 * kConnections);
        printTraffic(twenty.stats);

        for (const int jobs : {2, 4}) {
            const BatchRun run = quoteList(simulator, writeList(workFolder, orders), jobs);
            printAgainstLimits(orders, jobs, chain, delayMs, run);
            if (jobs == 2)
                plainMs = run.figures.wallMs;
        }
    }

    // The same list over https: every connection the carrier sees is one TLS handshake.
    {
        QString authorityFile;
        const QStringList tls = makeAuthority(workFolder, &authorityFile);
        const CarrierSimulator secure(QStringList{QStringLiteral("--delay-ms"), delay} + tls);
        if (tls.isEmpty() || !secure.isRunning()) {
            std::printf("https: the simulator could not serve TLS\n");
        } else {
            secure.pointSettingsHere();
            const BatchRun run = quoteList(secure, writeList(workFolder, orders), 2, authorityFile);
            std::printf("https, %d orders, 2 jobs: %.1f ms, exit %d, %d TLS handshakes; against "
                        "plain http (%.1f ms) ratio %.3f (goal <= 1.15)\n",
                        orders, run.figures.wallMs, run.figures.exitCode,
                        connectionsInAll(run.stats), plainMs,
                        plainMs > 0 ? run.figures.wallMs / plainMs : 0.0);
            printTraffic(run.stats);
        }
    }

    if (longOrders == 0)
        return 0;
    // Memory only: no delay, so the long list takes minutes rather than hours.
    const CarrierSimulator fast;
    if (!fast.isRunning())
        return 2;
    fast.pointSettingsHere();
    const int memoryJobs = std::max(2, QThread::idealThreadCount());
    const CliFigures shortList = runBatch(writeList(workFolder, orders), memoryJobs);
    const CliFigures longList = runBatch(writeList(workFolder, longOrders), memoryJobs);
    std::printf("peak memory, no delay, %d jobs: %d orders %.1f MiB (%.1f s), %d orders %.1f MiB "
                "(%.1f s), ratio %.3f\n",
                memoryJobs, orders, shortList.peakKib / 1024.0, shortList.wallMs / 1000.0,
                longOrders, longList.peakKib / 1024.0, longList.wallMs / 1000.0,
                shortList.peakKib > 0 ? static_cast<double>(longList.peakKib) / shortList.peakKib
                                      : 0.0);
    return 0;
}
