// quotera-module-check run as a user runs it, on real module files.
#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/support/SettingsSandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

struct CheckerRun
{
    int exitCode = -1; // -1 when it crashed or never ended
    QString out;
    QString err;
};

CheckerRun runChecker(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUOTERA_CHECKER), arguments);
    CheckerRun run;
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString planted(const char* fault)
{
    return QStringLiteral(QUOTERA_PLANTED_DIR "/") + QLatin1String(fault) + QStringLiteral(".rqm");
}

// The one line of a check, or empty.
QString checkLine(const QString& out, const QString& check)
{
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("  ") + check + QLatin1Char(':')))
            return line;
    }
    return QString();
}

struct PlantedCase
{
    const char* fault;
    const char* check; // the check that must fail
    const char* words; // how the checker names the fault
    int failures = 1;  // checks that fail in all
};

class PlantedFault : public testing::TestWithParam<PlantedCase>
{
protected:
    SettingsSandbox m_settings;
};

// Each planted fault fails the check it belongs to, named in words; a fault in one quote fails
// nothing else.
TEST_P(PlantedFault, IsNamedByTheCheckItBreaks)
{
    const PlantedCase& planted = GetParam();
    const CheckerRun run =
        runChecker({QStringLiteral("--timeout"), QStringLiteral("1"), ::planted(planted.fault)});
    ASSERT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    const QString line = checkLine(run.out, QString::fromLatin1(planted.check));
    EXPECT_TRUE(line.startsWith(QStringLiteral("  FAIL"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromLatin1(planted.words))) << run.out.toStdString();
    EXPECT_EQ(run.out.count(QStringLiteral("  FAIL ")), planted.failures) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String(planted.fault) +
                                 QStringLiteral(".rqm: FAILED %1 of").arg(planted.failures)))
        << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PlantedFault,
    testing::Values(
        PlantedCase{"NegativePrice", "parcel matrix", "a negative price (shipCost -5)"},
        PlantedCase{"NotANumber", "parcel matrix", "a price that is not a number (shipCost nan)"},
        PlantedCase{"TalksAfterCancel", "cancel at the first quote",
                    "it called back 2 more times after the callback answered 0"},
        PlantedCase{"NeverEnds", "load and unload 20 times", "a lookup that never ends"},
        PlantedCase{"Unterminated", "parcel matrix",
                    "a text not terminated inside its field (serviceName, 32 bytes)"},
        PlantedCase{"ScriptLink", "parcel matrix",
                    "a link that is not http or https (detailLink \"javascript:"},
        // Every way the network fails finds it mute.
        PlantedCase{"Mute", "network status 500", "without a word in its LastQueryNote", 4}),
    [](const testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.fault); });

TEST(ModuleCheck, SoundModulePassesEveryCheck)
{
    SettingsSandbox settings;
    const CheckerRun run =
        runChecker({QStringLiteral("--timeout"), QStringLiteral("1"), planted("Sound")});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    for (const char* check :
         {"exports", "load and unload 20 times", "parcel matrix", "cancel at the first quote",
          "network status 500", "network garbage reply", "network stalled", "network refused"})
        EXPECT_TRUE(checkLine(run.out, QLatin1String(check)).startsWith(QStringLiteral("  PASS")))
            << check << "\n"
            << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Sound.rqm: passed all 8 checks")));
    // It does not say its lookups may run side by side, so they are not tried that way.
    EXPECT_TRUE(checkLine(run.out, QStringLiteral("exports"))
                    .contains(QStringLiteral("no concurrent-queries flag")));
    EXPECT_TRUE(checkLine(run.out, QStringLiteral("parcel matrix"))
                    .contains(QStringLiteral("one at a time")));
}

// One bad module among good ones fails the run, and the good ones are still checked.
TEST(ModuleCheck, ExitStatusIsOneWhenAnyModuleFails)
{
    SettingsSandbox settings;
    const CheckerRun run = runChecker({QStringLiteral("--timeout"), QStringLiteral("1"),
                                       planted("NegativePrice"), planted("Sound")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Sound.rqm: passed all")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("NegativePrice.rqm: FAILED")));
}

TEST(ModuleCheck, FileThatIsNoModuleFails)
{
    SettingsSandbox settings;
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("Text.rqm")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library");
    text.close();
    const CheckerRun run = runChecker({text.fileName()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(checkLine(run.out, QStringLiteral("exports"))
                    .contains(QStringLiteral("FAIL  exports: the file could not be loaded")))
        << run.out.toStdString();
}

struct UsageCase
{
    const char* name;
    QStringList arguments;
};

class UsageError : public testing::TestWithParam<UsageCase>
{
};

TEST_P(UsageError, ExitsWithTwoAndSaysWhy)
{
    const CheckerRun run = runChecker(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quotera-module-check: ")))
        << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageError,
    testing::Values(
        UsageCase{"NoFile", {}},
        UsageCase{"UnknownOption", {QStringLiteral("--fast"), planted("Sound")}},
        UsageCase{"TimeoutWithoutValue", {planted("Sound"), QStringLiteral("--timeout")}},
        UsageCase{"TimeoutZero",
                  {QStringLiteral("--timeout"), QStringLiteral("0"), planted("Sound")}},
        UsageCase{"TimeoutNotANumber",
                  {QStringLiteral("--timeout"), QStringLiteral("5s"), planted("Sound")}}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// The shipped modules, against the simulator, pass everything and get quotes to check; the
// user's settings file is left as it was.
TEST(ModuleCheck, ShippedModulesPass)
{
    SettingsSandbox settings;
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 30);
    // RateSheets quotes from the shipped example sheet, so its cancel check has a quote to stop.
    QTemporaryDir sheets;
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTERA_RATESHEETS_EXAMPLE),
                            sheets.filePath(QStringLiteral("example.csv"))));
    SettingsStore::writeText(QStringLiteral("RateSheets"), QStringLiteral("Folder"), sheets.path());
    QStringList arguments{QStringLiteral("--timeout"), QStringLiteral("2")};
    const QDir bin(CarrierSimulator::binFolder());
    for (const QString& name : bin.entryList({QStringLiteral("*.rqm")}, QDir::Files, QDir::Name))
        arguments << bin.absoluteFilePath(name);
    ASSERT_GE(arguments.size(), 4);

    const CheckerRun run = runChecker(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("SKIP"))) << run.out.toStdString();
    // Each says its lookups may run side by side, and its matrix is run that way.
    const int modules = static_cast<int>(arguments.size()) - 2;
    EXPECT_EQ(run.out.count(QStringLiteral("ModuleFlags allows concurrent queries")), modules);
    EXPECT_EQ(run.out.count(QStringLiteral("4 threads at once")), modules);
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("Timeout"), 0), 30);
}

} // namespace
