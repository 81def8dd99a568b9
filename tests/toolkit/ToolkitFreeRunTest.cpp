// A lookup with the shipped modules maps no widget toolkit: neither a query run inside this
// process (which links no widgets itself) nor a whole quotera-cli run. Only a module asked for
// its options page loads the library that holds the page.
#include "carriers/launcher/CarrierSimulator.h"
#include "query/QueryRun.h"
#include "query/ResultsTable.h"
#include "settings/SettingsStore.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestParcel.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int kRunDeadlineMs = 30000;

// Libraries that must not come with a lookup: the toolkit's widget and drawing parts and the
// modules' page libraries.
const QRegularExpression
    kPageOnlyLibrary(QStringLiteral(R"(libQt6(Widgets|Gui|OpenGL|XcbQpa)[^/\s]*\.so|-pages\.so)"));

QStringList pageOnlyLibrariesIn(const QString& text)
{
    QStringList found;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (kPageOnlyLibrary.match(line).hasMatch())
            found << line.trimmed();
    }
    found.removeDuplicates();
    return found;
}

// What the program itself wrote among the loader's lines.
QString ownLines(const QString& trace)
{
    static const QRegularExpression loaderLine(QStringLiteral(R"(^\s*\d+:)"));
    QStringList lines = trace.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return loaderLine.match(line).hasMatch(); });
    return lines.join(QLatin1Char('\n'));
}

QString ownMaps()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Read in one go: the file is generated as it is read.
    return QString::fromLocal8Bit(maps.readAll());
}

class ToolkitFreeRun : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_simulator.isRunning());
        m_simulator.pointSettingsHere();
        SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 10);
        SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
        const QDir bin(CarrierSimulator::binFolder());
        for (const char* module : {"Posterna.rqm", "Parcelon.rqm"})
            ASSERT_TRUE(bin.exists(QString::fromLatin1(module))) << module;
    }

    SettingsSandbox m_settings;
    CarrierSimulator m_simulator;
};

TEST_F(ToolkitFreeRun, QueryRunWithBothModulesMapsNoWidgetLibrary)
{
    ASSERT_FALSE(ownMaps().isEmpty());
    ASSERT_TRUE(pageOnlyLibrariesIn(ownMaps()).isEmpty()) << "mapped before any module";

    ResultsTable table;
    QueryRun run(table);
    run.setModuleFolder(CarrierSimulator::binFolder());
    ASSERT_EQ(run.start(TestParcel().weighing(2000).to("USA", "90210")),
              QueryRun::StartResult::Started);
    ASSERT_TRUE(run.waitForFinished(kRunDeadlineMs));
    int modulesWithQuotes = 0;
    for (const ModuleOutcome& outcome : run.outcomes())
        modulesWithQuotes += outcome.quoteCount > 0 ? 1 : 0;
    EXPECT_EQ(modulesWithQuotes, 2) << "both modules must really have run";

    const QStringList mapped = pageOnlyLibrariesIn(ownMaps());
    EXPECT_TRUE(mapped.isEmpty()) << mapped.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ToolkitFreeRun, CommandLineRunWithBothModulesLoadsNoWidgetLibrary)
{
    // The loader's own account of every library the process opened, also those closed again
    // before it ended.
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    cli.setProcessEnvironment(environment);
    cli.setWorkingDirectory(CarrierSimulator::binFolder());
    cli.start(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli")),
              {QStringLiteral("--to"), QStringLiteral("us"), QStringLiteral("--zip"),
               QStringLiteral("90210"), QStringLiteral("--weight"), QStringLiteral("2lb"),
               QStringLiteral("--length"), QStringLiteral("10in"), QStringLiteral("--height"),
               QStringLiteral("6in"), QStringLiteral("--width"), QStringLiteral("4in"),
               QStringLiteral("--format"), QStringLiteral("csv")});
    ASSERT_TRUE(cli.waitForFinished(kRunDeadlineMs));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    const QString trace = QString::fromLocal8Bit(cli.readAllStandardError());
    ASSERT_EQ(cli.exitCode(), 0) << ownLines(trace).toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Posterna "))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Parcelon "))) << out.toStdString();
    ASSERT_TRUE(trace.contains(QStringLiteral("Posterna.rqm"))) << "no loader trace";

    const QStringList loaded = pageOnlyLibrariesIn(trace);
    EXPECT_TRUE(loaded.isEmpty()) << loaded.join(QLatin1Char('\n')).toStdString();
}

} // namespace
