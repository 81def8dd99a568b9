// The real quotera-cli binary, run in temporary folders: its exit status for every kind of
// outcome, and a whole run against the carrier simulator.
#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct CliResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

CliResult runCli(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setProgram(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli")));
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.start();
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

QStringList parcel(const char* country, const char* postCode)
{
    return {QStringLiteral("--to"),      QString::fromUtf8(country), QStringLiteral("--zip"),
            QString::fromUtf8(postCode), QStringLiteral("--weight"), QStringLiteral("2lb3oz"),
            QStringLiteral("--length"),  QStringLiteral("10in"),     QStringLiteral("--height"),
            QStringLiteral("6in"),       QStringLiteral("--width"),  QStringLiteral("4in")};
}

// A folder holding only the shipped country list: no module can answer there.
class CliWithoutModules : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE),
                                m_folder.filePath(QStringLiteral("Country.txt"))));
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_folder;
};

TEST_F(CliWithoutModules, UsageErrorsAndInvalidParcelsExitWithTwoAndOneLine)
{
    const QStringList good = parcel("usa", "90210");
    const struct
    {
        QStringList arguments;
        const char* named; // what the message must name
    } cases[] = {
        {{}, "--to"},
        {good + QStringList{QStringLiteral("--colour")}, "--colour"},
        {good + QStringList{QStringLiteral("--format"), QStringLiteral("xml")}, "--format"},
        {QStringList{good}.replaceInStrings(QStringLiteral("usa"), QStringLiteral("Atlantis")),
         "Atlantis"},
        {QStringList{good}.replaceInStrings(QStringLiteral("2lb3oz"), QStringLiteral("2.5lb")),
         "--weight"},
        {QStringList{good}.replaceInStrings(QStringLiteral("6in"), QStringLiteral("-6in")),
         "--height"},
        {QStringList{good}.replaceInStrings(QStringLiteral("4in"), QStringLiteral("0.01in")),
         "invalid parcel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const CliResult result = runCli(c.arguments, m_folder.path());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.named))) << result.err.toStdString();
    }
}

TEST_F(CliWithoutModules, NoCountryListIsAUsageError)
{
    ASSERT_TRUE(QFile::remove(m_folder.filePath(QStringLiteral("Country.txt"))));
    const CliResult result = runCli(parcel("usa", "90210"), m_folder.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Country.txt"))) << result.err.toStdString();
}

TEST_F(CliWithoutModules, NoQuoteExitsWithOneAndStillPrintsTheTitleRow)
{
    const CliResult result =
        runCli(parcel("usa", "90210") + QStringList{QStringLiteral("--verbose")}, m_folder.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("Shipping Company & Service  Time")));
    EXPECT_EQ(result.out.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("no carrier module")))
        << result.err.toStdString();
}

TEST_F(CliWithoutModules, VerboseTellsWhyEachModuleGaveNothing)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTERA_THROWER_MODULE),
                            m_folder.filePath(QStringLiteral("Thrower.rqm"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTERA_NOTER_MODULE),
                            m_folder.filePath(QStringLiteral("Noter.rqm"))));
    // The test module hands this file's text over as its LastQueryNote.
    QFile note(m_folder.filePath(QStringLiteral("Noter.note")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    ASSERT_EQ(note.write("no connection to 127.0.0.1:9\n"), 29);
    note.close();

    const CliResult result =
        runCli(parcel("usa", "90210") + QStringList{QStringLiteral("--verbose")}, m_folder.path());

    EXPECT_EQ(result.exitCode, 1);
    for (const QString& line :
         {QStringLiteral("quotera-cli: Thrower: 0 quotes, QueryShipRate returned 0 (QueryShipRate "
                         "threw an exception)\n"),
          QStringLiteral("quotera-cli: Noter: 0 quotes, QueryShipRate returned 1 (no connection "
                         "to 127.0.0.1:9)\n")})
        EXPECT_TRUE(result.err.contains(line)) << result.err.toStdString();
}

// The shipped modules and country list in the build's program folder, against the simulator.
class CliWithSimulator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_simulator.isRunning());
        m_simulator.pointSettingsHere();
        SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
        SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 10);
    }

    QStringList postedBodies() const
    {
        return m_simulator.logLines().filter(QStringLiteral("origcountry="));
    }

    SettingsSandbox m_settings;
    CarrierSimulator m_simulator;
};

TEST_F(CliWithSimulator, DomesticParcelGetsQuotesFromBothModules)
{
    SettingsStore::writeFee(1.5);
    const CliResult result = runCli(
        parcel("us", "90210") + QStringList{QStringLiteral("--format"), QStringLiteral("csv"),
                                            QStringLiteral("--verbose")},
        CarrierSimulator::binFolder());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("service,time,extras,additional,insurance,ship,total,"
                                          "detailLink,queryLink"));
    // 35 oz from zone 1 to zone 9: the simulator's Priority Mail price is 9.45.
    const QStringList priority = lines.filter(QStringLiteral("Posterna Priority Mail,"));
    ASSERT_EQ(priority.size(), 1) << result.out.toStdString();
    EXPECT_EQ(priority.at(0).section(QLatin1Char(','), 5, 5), QStringLiteral("9.45"));
    // The handling fee of the settings reaches every row: Parcelon prices no extras, so its
    // "Add'l" is the fee alone.
    const QStringList ground = lines.filter(QStringLiteral("Parcelon Ground,"));
    ASSERT_EQ(ground.size(), 1) << result.out.toStdString();
    const QStringList fields = ground.at(0).split(QLatin1Char(','));
    ASSERT_GE(fields.size(), 7);
    EXPECT_EQ(fields.at(3), QStringLiteral("1.50"));
    EXPECT_NEAR(fields.at(6).toDouble(), fields.at(5).toDouble() + 1.5, 0.001);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Posterna: ")));
    EXPECT_TRUE(result.err.contains(QStringLiteral("Parcelon: ")));
}

TEST_F(CliWithSimulator, FromSendsTheTypedAddressAsTheOrigin)
{
    const CliResult result =
        runCli(parcel("canada", "K1A 0B1") +
                   QStringList{QStringLiteral("--from"), QStringLiteral("--verbose")},
               CarrierSimulator::binFolder());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList bodies = postedBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(bodies.at(0).contains(QStringLiteral("origcountry=CA&origpostal=K1A+0B1&")));
    EXPECT_TRUE(bodies.at(0).contains(QStringLiteral("destcountry=US&destpostal=10001&")));
    // The postal carrier serves parcels leaving the home country only.
    EXPECT_TRUE(result.err.contains(QStringLiteral("Posterna: 0 quotes")))
        << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Parcelon Worldwide Express")));
}

} // namespace
