// quotera-cli: the rates of one parcel from every installed carrier module, on a terminal.
#include "cli/CliRun.h"
#include "cli/StandardStreams.h"
#include "demo/DemoCarriers.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

// Whether the command line says which parcel, or asks for something else than quotes.
bool namesItsParcel(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        for (const char* option :
             {"--to", "--grab", "--batch", "--item", "--help", "-h", "--version", "-v"}) {
            const QString name = QString::fromLatin1(option);
            if (argument == name || argument.startsWith(name + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    StandardStreams::fillClosed();
    // Before anything opens the settings: the demo's own settings folder must be the one used.
    std::unique_ptr<DemoCarriers> demo;
    if (DemoCarriers::isAsked(argc, argv))
        demo = std::make_unique<DemoCarriers>();
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (demo) {
        if (!demo->start(QCoreApplication::applicationDirPath())) {
            std::fprintf(stderr, "quotera-cli: --demo: %s\n", qPrintable(demo->problem()));
            return CliRun::NoQuote;
        }
        arguments.removeAll(QStringLiteral("--demo"));
        if (!namesItsParcel(arguments))
            arguments = DemoCarriers::sampleCliParcel() + arguments;
    }
    return CliRun::run(arguments, stdout, stderr);
}
