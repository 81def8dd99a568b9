#include "tests/cli/CliProcess.h"

#include "carriers/launcher/CarrierSimulator.h"

#include <QDir>
#include <QProcess>

#include <unistd.h>

CliResult CliProcess::run(const QStringList& arguments, const QString& folder, Output output,
                          const QByteArray& input)
{
    QProcess process;
    process.setProgram(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli")));
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    if (output == Output::FullDevice)
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    if (output == Output::Closed)
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    process.start();
    process.write(input);
    process.closeWriteChannel();
    CliResult result;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
