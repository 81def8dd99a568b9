// quotera-cli: the rates of one parcel from every installed carrier module, on a terminal.
#include "cli/CliRun.h"
#include "cli/StandardStreams.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    StandardStreams::fillClosed();
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return CliRun::run(arguments, stdout, stderr);
}
