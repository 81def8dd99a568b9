// Quotera: the window. The carrier modules, "Country.txt" and the help pages are found in the
// program's own folder and then in the installed folders, never in the current directory.
#include "app/MainWindow.h"
#include "app/OrderListOpener.h"
#include "app/SplashWindow.h"
#include "app/TerminationSignals.h"
#include "app/VersionCheckThread.h"
#include "app/WindowArguments.h"
#include "demo/DemoCarriers.h"
#include "locations/DataLocations.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// How long a closed window waits for module workers to notice the cancel.
constexpr int kWorkerGraceMs = 250;

// The window has gone and what must be kept is written. A module blocked inside a carrier's
// page can be neither waited for nor unloaded under its worker, and nothing it may still report
// to can be destroyed: then the process ends here, without running destructors, but the demo's
// simulator and folder go first.
void endWithoutWaitingForModules(MainWindow& window, int status,
                                 std::unique_ptr<DemoCarriers>& demo)
{
    RunController& run = window.run();
    run.cancel();
    const bool listsEnded =
        window.orderLists().waitForRuns(std::chrono::milliseconds(kWorkerGraceMs));
    if (run.waitForWorkers(kWorkerGraceMs) && listsEnded)
        return;
    demo.reset();
    std::fflush(nullptr);
    std::_Exit(status);
}

int printUsage(const std::optional<WindowArguments>& arguments, const QString& error)
{
    if (arguments) {
        const QString text = arguments->version && !arguments->help
                                 ? WindowArguments::versionLine() + QLatin1Char('\n')
                                 : WindowArguments::usage();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    std::fputs(QStringLiteral("quotera: %1 (see --help)\n").arg(error).toLocal8Bit().constData(),
               stderr);
    return 2;
}

// --help and --version, answered without opening the display, so they work where there is none.
int answerWithoutWindow(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QString error;
    return printUsage(WindowArguments::parse(QCoreApplication::arguments(), &error), error);
}

// The demo's simulator is started, or the user is told why not.
bool startDemo(DemoCarriers& demo)
{
    if (demo.start(QApplication::applicationDirPath()))
        return true;
    const QString text = QStringLiteral("The demo cannot start: %1.").arg(demo.problem());
    std::fprintf(stderr, "quotera: %s\n", text.toLocal8Bit().constData());
    QMessageBox::warning(nullptr, QStringLiteral("Quotera"), text);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (WindowArguments::asksWithoutWindow(argc, argv))
        return answerWithoutWindow(argc, argv);
    // Before anything opens the settings: the demo's own settings folder must be the one used.
    std::unique_ptr<DemoCarriers> demo;
    if (DemoCarriers::isAsked(argc, argv))
        demo = std::make_unique<DemoCarriers>();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quotera"));
    QApplication::setOrganizationName(QStringLiteral("Kelvane Software"));
    // Ties the window to its menu entry, for the desktop's icon and grouping.
    QApplication::setDesktopFileName(QStringLiteral("com.kelvane.Quotera"));

    QString error;
    const std::optional<WindowArguments> arguments =
        WindowArguments::parse(QApplication::arguments(), &error);
    if (!arguments || arguments->help || arguments->version)
        return printUsage(arguments, error);
    if (demo && !startDemo(*demo))
        return 1;

    MainWindow window(
        DataLocations::ofThisProgram().folderHolding(QStringLiteral("help/Contents.htm")));
    if (demo)
        window.setWindowTitle(
            QStringLiteral("Quotera (demo: carrier simulator on %1)").arg(demo->hostAndPort()));
    window.form().fill(arguments->parcel);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &window,
                     &MainWindow::exitProgram);
    window.show();
    SplashWindow::showSplash(&window);
    VersionCheckThread versionCheck(&window);
    versionCheck.start();
    if (arguments->getRates)
        QTimer::singleShot(0, &window, [&window] { window.pressRates(); });
    if (!arguments->orderList.isEmpty())
        QTimer::singleShot(0, &window, [&window, &arguments] {
            window.orderLists().openFile(arguments->orderList);
        });
    const int status = QApplication::exec();
    endWithoutWaitingForModules(window, status, demo);
    // A check still waiting for the maker's site is not waited for either.
    if (versionCheck.isRunning()) {
        demo.reset();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
