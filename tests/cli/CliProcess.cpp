#include "tests/cli/CliProcess.h"

#include "carriers/launcher/CarrierSimulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The program as if unpacked into folder, so that folder is its own: its modules, its country
// list, its Quotera.dat. A hard link where the file system allows one (a symbolic link would
// lead the program back to the build's folder), else a copy.
QString programIn(const QString& folder)
{
    const QString built =
        QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli"));
    if (QFileInfo(folder).canonicalFilePath() ==
        QFileInfo(CarrierSimulator::binFolder()).canonicalFilePath())
        return built;
    const QString placed = QDir(folder).filePath(QStringLiteral("quotera-cli"));
    if (QFileInfo::exists(placed))
        return placed;
    // Runs side by side may place it at once: the one that loses finds it there.
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(placed).constData()) != 0 &&
        !QFile::copy(built, placed) && !QFileInfo::exists(placed))
        ADD_FAILURE() << "cannot place quotera-cli in " << folder.toStdString();
    return placed;
}

} // namespace

CliResult CliProcess::run(const QStringList& arguments, const QString& folder, Output output,
                          const QByteArray& input)
{
    QProcess process;
    process.setProgram(programIn(folder));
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
