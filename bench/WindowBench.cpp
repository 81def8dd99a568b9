// The window's start-up time and its memory after query runs. Prints figures; passes or fails
// nothing.
//
//   quotera-window-bench [starts]      (default: 10 starts)
//
// Start-up: the bench starts itself again as a child that does what the program does (the
// application, the window in a folder with the shipped modules and the country list, shown)
// and writes one line once the window is exposed; the time runs from starting the child to
// that line. Memory: a child quotes a parcel from both modules against the carrier simulator
// through the window's own rates button and reports its resident set after the first run and
// after the fifth. Rows: with every page delayed 50 ms, the time from pressing the rates button
// to the first row and to the last, with the modules' "Connections" at 1 and at 6.
//
//   quotera-window-bench --list [orders] [jobs]      (default: 1000 orders, 8 at once)
//
// An order list in the order list window, quoted against the simulator: the time to open it,
// to quote it whole, and how long the window's event loop went without a turn meanwhile (a
// 10 ms timer's longest gap beyond its interval), which is what a user would feel as a freeze.
#include "app/MainWindow.h"
#include "app/OrderListOpener.h"
#include "app/OrderListWindow.h"
#include "bench/BenchArguments.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "locations/DataLocations.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

const QString kStartUp = QStringLiteral("--start-up");
const QString kMemory = QStringLiteral("--memory");
const QString kRows = QStringLiteral("--rows");
const QString kList = QStringLiteral("--list");

void processEventsUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A folder like the program's, placed as this program's own: the shipped modules and the
// country list.
void enterProgramFolder(const QTemporaryDir& folder)
{
    const QDir bin(CarrierSimulator::binFolder());
    for (const QString& name : {QStringLiteral("Parcelon.rqm"), QStringLiteral("Posterna.rqm"),
                                QStringLiteral("Country.txt")})
        QFile::link(bin.filePath(name), QDir(folder.path()).filePath(name));
    QDir::setCurrent(folder.path());
    DataLocations::placeThisProgramIn(folder.path());
}

long statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

int showWindow(int argc, char** argv, const QTemporaryDir& folder)
{
    QApplication application(argc, argv);
    enterProgramFolder(folder);
    MainWindow window(folder.path());
    window.show();
    processEventsUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    std::printf("shown\n");
    std::fflush(stdout);
    return 0;
}

void fillDomesticParcel(MainWindow& window)
{
    window.form().fill({QStringLiteral("USA"), QStringLiteral("90210"), QStringLiteral("2"),
                        QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("6"),
                        QStringLiteral("4"), QStringLiteral("100"), false});
}

void pointAt(const CarrierSimulator& simulator)
{
    simulator.pointSettingsHere();
    // Home is the other end of the route: without the country no carrier serves it.
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
}

int quoteAndMeasure(int argc, char** argv, const QTemporaryDir& folder)
{
    QApplication application(argc, argv);
    const CarrierSimulator simulator;
    if (!simulator.isRunning())
        return 2;
    pointAt(simulator);
    enterProgramFolder(folder);
    MainWindow window(folder.path());
    fillDomesticParcel(window);
    window.show();
    std::printf("before any run:    VmRSS %6ld kB\n", statusKilobytes("VmRSS"));
    for (int run = 1; run <= 5; ++run) {
        window.pressRates();
        processEventsUntil([&] { return !window.run().isActive(); });
        if (run == 1 || run == 5)
            std::printf("after run %d:       VmRSS %6ld kB, peak VmHWM %6ld kB\n", run,
                        statusKilobytes("VmRSS"), statusKilobytes("VmHWM"));
    }
    return 0;
}

int timeRows(int argc, char** argv, const QTemporaryDir& folder)
{
    QApplication application(argc, argv);
    const CarrierSimulator simulator({QStringLiteral("--delay-ms"), QStringLiteral("50")});
    if (!simulator.isRunning())
        return 2;
    pointAt(simulator);
    enterProgramFolder(folder);
    MainWindow window(folder.path());
    fillDomesticParcel(window);
    window.show();
    // The first row of the first press and of the second: the second finds the modules' kept
    // connections (and at https their TLS sessions), so it saves at least one connection set-up.
    std::vector<double> firstRowsMs;
    for (const int connections : {1, 6}) {
        for (const QString& module : {QStringLiteral("Posterna"), QStringLiteral("Parcelon")})
            SettingsStore::writeInt(module, QStringLiteral("Connections"), connections);
        for (int run = 1; run <= 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            window.pressRates();
            int rows = 0;
            qint64 firstNs = -1;
            qint64 lastNs = -1;
            bool started = false;
            // The press starts the run from the event loop; it ends once it was seen running.
            processEventsUntil([&] {
                const int now = window.table().rowCount();
                if (now > rows) {
                    lastNs = timer.nsecsElapsed();
                    firstNs = firstNs < 0 ? lastNs : firstNs;
                    rows = now;
                }
                const bool active = window.run().isActive();
                started = started || active || rows > 0;
                return started && !active;
            });
            std::printf("    N=%d run %d: first row %6.1f ms, last row %6.1f ms, %d rows\n",
                        connections, run, firstNs / 1e6, lastNs / 1e6, rows);
            firstRowsMs.push_back(firstNs / 1e6);
        }
    }
    std::printf(
        "    second press against the first, first row: %.1f ms against %.1f ms (%+.1f ms)\n",
        firstRowsMs.at(1), firstRowsMs.at(0), firstRowsMs.at(1) - firstRowsMs.at(0));
    return 0;
}

// orders parcels to four destinations in turn, home and abroad.
QString writeOrderList(const QTemporaryDir& folder, int orders)
{
    const char* const destinations[] = {"usa,90210", "usa,10001", "canada,K1A 0B1",
                                        "\"United Kingdom\",SW1A 1AA"};
    QByteArray list = "order,to,zip,weight,length,height,width,value\n";
    for (int order = 0; order < orders; ++order)
        list += "B" + QByteArray::number(order + 1) + ',' + destinations[order % 4] + ',' +
                QByteArray::number(1 + order % 5) + "lb,10in,6in,4in,25\n";
    const QString path = folder.filePath(QStringLiteral("orders.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size())
        return {};
    return path;
}

int quoteList(int argc, char** argv, const QTemporaryDir& folder)
{
    const int orders = benchNumber(argc, argv, 2, 1000);
    const int jobs = benchNumber(argc, argv, 3, 8);
    QApplication application(argc, argv);
    const CarrierSimulator simulator;
    if (!simulator.isRunning())
        return 2;
    pointAt(simulator);
    SettingsStore::writeInt(QString(), QStringLiteral("BatchJobs"), jobs);
    const QString list = writeOrderList(folder, orders);
    enterProgramFolder(folder);
    MainWindow window(folder.path());
    window.show();

    QElapsedTimer clock;
    clock.start();
    window.orderLists().openFile(list);
    const OrderListWindow* listWindow = window.orderLists().listWindow();
    if (!listWindow)
        return 4;
    const double openMs = clock.nsecsElapsed() / 1e6;
    constexpr int kTickMs = 10;
    std::vector<double> gapsMs;
    qint64 lastTick = clock.nsecsElapsed();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        gapsMs.push_back(std::max(0.0, (now - lastTick) / 1e6 - kTickMs));
        lastTick = now;
    });
    ticker.start(kTickMs);
    while (listWindow->isQuoting() && clock.elapsed() < 30 * 60 * 1000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double quotedS = clock.nsecsElapsed() / 1e9;
    ticker.stop();
    std::sort(gapsMs.begin(), gapsMs.end());
    const auto at = [&](double share) {
        return gapsMs.empty() ? 0.0
                              : gapsMs[std::min(gapsMs.size() - 1,
                                                static_cast<std::size_t>(share * gapsMs.size()))];
    };
    const auto* progress = listWindow->findChild<QLabel*>(QStringLiteral("progressText"));
    std::printf("    %d orders, %d at once: opened in %.1f ms, quoted whole in %.1f s (%s)\n",
                orders, jobs, openMs, quotedS, progress ? qPrintable(progress->text()) : "");
    std::printf("    event loop beyond its 10 ms tick: median %.1f ms, 99th %.1f ms, longest "
                "%.1f ms (%zu ticks)\n",
                at(0.5), at(0.99), gapsMs.empty() ? 0.0 : gapsMs.back(), gapsMs.size());
    return 0;
}

void benchStartUp(const QString& self, int starts)
{
    std::printf("start-up to the window shown (%s platform):\n",
                qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "display");
    for (int start = 1; start <= starts; ++start) {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(self, {kStartUp});
        const bool shown = child.waitForReadyRead(30000);
        const double ms = timer.nsecsElapsed() / 1e6;
        child.waitForFinished(30000);
        std::printf("    start %2d: %s\n", start,
                    shown ? qPrintable(QStringLiteral("%1 ms").arg(ms, 0, 'f', 1)) : "no window");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A settings store of its own, set before anything opens one.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 3;
    setenv("XDG_CONFIG_HOME",
           QFile::encodeName(folder.filePath(QStringLiteral("config"))).constData(), 1);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == kStartUp)
        return showWindow(argc, argv, folder);
    if (mode == kMemory)
        return quoteAndMeasure(argc, argv, folder);
    if (mode == kRows)
        return timeRows(argc, argv, folder);
    if (mode == kList)
        return quoteList(argc, argv, folder);

    const QString self = QString::fromLocal8Bit(argv[0]);
    benchStartUp(self, benchNumber(argc, argv, 1, 10));
    std::printf("resident memory, both modules against the simulator:\n");
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(self, {kMemory});
    child.waitForFinished(120000);
    std::printf("GET RATES to the first and the last row, both modules, 50 ms per page:\n");
    std::fflush(stdout);
    QProcess rowsChild;
    rowsChild.setProcessChannelMode(QProcess::ForwardedChannels);
    rowsChild.start(self, {kRows});
    rowsChild.waitForFinished(120000);
    return 0;
}
