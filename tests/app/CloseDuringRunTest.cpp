// Closing the window while carriers stall: the real program, ended the way a session ends it.
#include "settings/SettingsStore.h"
#include "tests/app/WindowFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>

#ifndef QUOTERA_PROGRAM
#error "QUOTERA_PROGRAM must name the built program"
#endif

namespace {

constexpr int kEndWithinMs = 2000;

bool waitForRequests(const CarrierSimulator& simulator, const QStringList& needles)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        const QString log = simulator.logLines().join(u'\n');
        if (std::all_of(needles.begin(), needles.end(),
                        [&](const QString& needle) { return log.contains(needle); }))
            return true;
        QThread::msleep(20);
    }
    return false;
}

// The program on the offscreen platform, in folder, its output beside the test's.
void startProgram(QProcess& program, const QString& folder, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(QUOTERA_PROGRAM), arguments);
}

// Ends program as a session does; how long it took, or -1 when it did not end.
qint64 msToEndOnTerminate(QProcess& program)
{
    QElapsedTimer timer;
    timer.start();
    program.terminate();
    return program.waitForFinished(30000) ? timer.elapsed() : -1;
}

using CloseDuringRun = WindowFixture;

TEST_F(CloseDuringRun, ProgramEndsPromptlyWithItsSettingsWrittenWhileCarriersStall)
{
    startSimulator({QStringLiteral("--fault"), QStringLiteral("stall")});
    // Long enough that waiting for the carriers could never pass.
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 60);

    QProcess program;
    startProgram(program, folder(),
                 {QStringLiteral("--country"), QStringLiteral("usa"), QStringLiteral("--zip"),
                  QStringLiteral("90210"), QStringLiteral("--weight"), QStringLiteral("2"),
                  QStringLiteral("--length"), QStringLiteral("10"), QStringLiteral("--height"),
                  QStringLiteral("6"), QStringLiteral("--width"), QStringLiteral("4"),
                  QStringLiteral("--get-rates")});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Both modules are inside a fetch that will not end.
    ASSERT_TRUE(waitForRequests(
        *m_simulator, {QStringLiteral("/servlet/QCCServlet"), QStringLiteral("/speed.asp")}));

    const qint64 elapsedMs = msToEndOnTerminate(program);
    ASSERT_GE(elapsedMs, 0);
    EXPECT_LT(elapsedMs, kEndWithinMs);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_NE(SettingsStore::readInt(QString(), QStringLiteral("PosX"), -99999), -99999);
    EXPECT_NE(SettingsStore::readInt(QString(), QStringLiteral("PosY"), -99999), -99999);
}

// "Open With": the list named on the command line is quoted at once, and ending the program
// does not wait for its orders either.
TEST_F(CloseDuringRun, AListGivenOnTheCommandLineIsQuotedAndTheProgramStillEndsPromptly)
{
    startSimulator({QStringLiteral("--fault"), QStringLiteral("stall")});
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 60);
    QFile list(QDir(folder()).filePath(QStringLiteral("orders.csv")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("order,to,zip,weight,length,height,width\n"
               "A1,usa,90210,2lb,10in,6in,4in\nA2,usa,10001,3lb,10in,6in,4in\n"
               "A3,usa,60601,4lb,10in,6in,4in\n");
    list.close();

    QProcess program;
    startProgram(program, folder(), {list.fileName()});
    ASSERT_TRUE(program.waitForStarted(10000));
    // No parcel and no --get-rates: only the list asks the carriers.
    ASSERT_TRUE(waitForRequests(
        *m_simulator, {QStringLiteral("/servlet/QCCServlet"), QStringLiteral("/speed.asp")}));

    const qint64 elapsedMs = msToEndOnTerminate(program);
    ASSERT_GE(elapsedMs, 0);
    EXPECT_LT(elapsedMs, kEndWithinMs);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}

} // namespace
