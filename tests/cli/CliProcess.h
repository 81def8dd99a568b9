#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CliResult
{
    int exitCode = -1; // -1 when the program crashed or never ended
    QString out;
    QString err;
};

// The real quotera-cli of the build, run from a folder of the test's choosing as that folder's own
// program (the portable layout): what the folder holds is what the program finds.
class CliProcess
{
public:
    // Where the program's standard output goes.
    enum class Output
    {
        Captured,
        FullDevice, // every write fails with "No space left on device"
        Closed,     // started as with ">&-"
    };

    // input is written to the program's standard input, which is then closed.
    static CliResult run(const QStringList& arguments, const QString& folder,
                         Output output = Output::Captured, const QByteArray& input = {});
};
