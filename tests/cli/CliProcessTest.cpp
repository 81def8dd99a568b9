// The real quotera-cli binary, run in temporary folders: its exit status for every kind of
// outcome, and a whole run against the carrier simulator.
#include "tests/cli/CliProcess.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "locations/DataLocations.h"
#include "recent/RecentItemRecord.h"
#include "settings/SettingsStore.h"
#include "tests/support/PipeInPlace.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

namespace {

// Passes no input, so the program's standard input is closed empty at once.
CliResult runCli(const QStringList& arguments, const QString& folder,
                 CliProcess::Output output = CliProcess::Output::Captured)
{
    return CliProcess::run(arguments, folder, output);
}

// A complete parcel in imperial units, 2 lb 3 oz and 10 x 6 x 4 in; only the destination country
// and post code change between callers.
QStringList parcel(const char* country, const char* postCode)
{
    return {QStringLiteral("--to"),      QString::fromUtf8(country), QStringLiteral("--zip"),
            QString::fromUtf8(postCode), QStringLiteral("--weight"), QStringLiteral("2lb3oz"),
            QStringLiteral("--length"),  QStringLiteral("10in"),     QStringLiteral("--height"),
            QStringLiteral("6in"),       QStringLiteral("--width"),  QStringLiteral("4in")};
}

// Reads the data file as fixed records of RecentItemRecord::kSize bytes laid end to end. The loop
// bound keeps decode within the bytes, a trailing partial record is skipped, and a file that
// cannot be opened gives an empty list.
std::vector<RateQuery> storedItems(const QString& dataFile)
{
    QFile file(dataFile);
    std::vector<RateQuery> items;
    if (!file.open(QIODevice::ReadOnly))
        return items;
    const QByteArray bytes = file.readAll();
    for (int at = 0; at + RecentItemRecord::kSize <= bytes.size(); at += RecentItemRecord::kSize) {
        items.emplace_back();
        RecentItemRecord::decode(bytes.constData() + at, &items.back());
    }
    return items;
}

// Where a run from a folder without modules keeps its parcels (the user's data folder), the
// folder made.
QString userItemsFile()
{
    // The folder is made so tests can put a file, a folder or a pipe at the returned path before
    // any run has created it.
    const QString folder = DataLocations::userDataFolder();
    QDir().mkpath(folder);
    return folder + QStringLiteral("/Quotera.dat");
}

// A folder holding only the shipped country list: no module can answer there.
class CliWithoutModules : public testing::Test
{
protected:
    // OZip is set so runs get past the home post code check; the copied list is needed because a
    // folder without Country.txt is a usage error.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE),
                                m_folder.filePath(QStringLiteral("Country.txt"))));
        SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_folder;
};

// An empty home country, "USA" and a lower-case "united kingdom" all give the same one-line
// message, exit 2 and an empty standard output.
TEST_F(CliWithoutModules, WithoutTheHomePostCodeNoCarrierIsAskedAndTheMessageSaysWhereToSetIt)
{
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QString());
    for (const char* home : {"", "USA", "united kingdom"}) {
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QString::fromUtf8(home));
        const CliResult result = runCli(parcel("usa", "90210"), m_folder.path());
        EXPECT_EQ(result.exitCode, 2) << home;
        EXPECT_EQ(result.err, QStringLiteral("quotera-cli: Your own post code is not set: set "
                                             "your post code in Config \u2192 General\n"))
            << home;
        EXPECT_TRUE(result.out.isEmpty()) << home;
    }
    // A home country without post codes needs none.
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("Angola"));
    // Angola gets past the post code check; exit 1 then only means no module answered.
    EXPECT_EQ(runCli(parcel("usa", "90210"), m_folder.path()).exitCode, 1);
}

TEST_F(CliWithoutModules, AZipItsCountrysPatternDoesNotTakeWholeIsAUsageError)
{
    // The ZIP is quoted as typed, and the country appears by its list name, "USA", not the typed
    // "usa".
    const CliResult result = runCli(parcel("usa", "1234567890"), m_folder.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              QStringLiteral("quotera-cli: --zip: \"1234567890\" is not a post code of USA\n"));
}

// Running with no arguments names --to first. "2,5lb" shows a comma is no decimal point. A width
// of 0.01 in passes the option check but is refused as a parcel, still with exit 2.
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
        {QStringList{good}.replaceInStrings(QStringLiteral("2lb3oz"), QStringLiteral("2,5lb")),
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
    // The list is removed after SetUp copied it, so this run alone finds none.
    ASSERT_TRUE(QFile::remove(m_folder.filePath(QStringLiteral("Country.txt"))));
    const CliResult result = runCli(parcel("usa", "90210"), m_folder.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Country.txt"))) << result.err.toStdString();
}

// Exit 1 means no quote, yet the title row still prints, so standard output is exactly that one
// line.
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

// The test modules are copied in as Thrower.rqm and Noter.rqm; the lines below show each named by
// its file name without the extension.
TEST_F(CliWithoutModules, VerboseTellsWhyEachModuleGaveNothing)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTERA_THROWER_MODULE),
                            m_folder.filePath(QStringLiteral("Thrower.rqm"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTERA_NOTER_MODULE),
                            m_folder.filePath(QStringLiteral("Noter.rqm"))));
    // The test module hands this file's text over as its LastQueryNote.
    QFile note(m_folder.filePath(QStringLiteral("Noter.note")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    // write returns the number of bytes written; the note is 29 bytes with its newline, and the
    // reason quoted below drops that trailing newline.
    ASSERT_EQ(note.write("no connection to 127.0.0.1:9\n"), 29);
    note.close();

    const CliResult result =
        runCli(parcel("usa", "90210") + QStringList{QStringLiteral("--verbose")}, m_folder.path());

    EXPECT_EQ(result.exitCode, 1);
    // Each line ends in the folder the module came from.
    const QString from = QStringLiteral(" [%1]\n").arg(QDir(m_folder.path()).canonicalPath());
    for (const QString& line :
         {QStringLiteral("quotera-cli: Thrower: 0 quotes, QueryShipRate returned 0 (QueryShipRate "
                         "threw an exception)") +
              from,
          QStringLiteral("quotera-cli: Noter: 0 quotes, QueryShipRate returned 1 (no connection "
                         "to 127.0.0.1:9)") +
              from})
        EXPECT_TRUE(result.err.contains(line)) << result.err.toStdString();
}

// Output that cannot be written gives exit 3 and a message ending in the system's error text, both
// for the quote table and for --help.
TEST_F(CliWithoutModules, AnOutputThatCannotBeWrittenExitsWithThree)
{
    const QStringList verbose = parcel("usa", "90210") + QStringList{QStringLiteral("--verbose")};
    const struct
    {
        const char* name;
        QStringList arguments;
        CliProcess::Output output;
        const char* reason;
    } cases[] = {
        {"table to a full device", verbose, CliProcess::Output::FullDevice,
         "No space left on device"},
        {"table to a closed output", verbose, CliProcess::Output::Closed, "Bad file descriptor"},
        {"help to a full device",
         {QStringLiteral("--help")},
         CliProcess::Output::FullDevice,
         "No space"},
        {"help to a closed output",
         {QStringLiteral("--help")},
         CliProcess::Output::Closed,
         "Bad file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = runCli(c.arguments, m_folder.path(), c.output);
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_TRUE(result.err.contains(QStringLiteral("quotera-cli: cannot write the output: ") +
                                        QString::fromUtf8(c.reason)))
            << result.err.toStdString();
    }
}

TEST_F(CliWithoutModules, VerboseNamesASettingsFileThatCannotBeRead)
{
    // Writing Metric makes sure the settings file exists before it is swapped for a folder of the
    // same name, which cannot be read as a file.
    SettingsStore::writeInt(QString(), QStringLiteral("Metric"), 1);
    const QString path = SettingsStore::location();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    const CliResult quiet = runCli(parcel("usa", "90210"), m_folder.path());
    const CliResult verbose =
        runCli(parcel("usa", "90210") + QStringList{QStringLiteral("--verbose")}, m_folder.path());
    // rmdir succeeds only on an empty folder, so this also checks that neither run wrote anything
    // inside it.
    EXPECT_TRUE(QDir().rmdir(path));

    // The home post code is in the file that cannot be read, so no carrier is asked.
    EXPECT_EQ(verbose.exitCode, 2);
    EXPECT_TRUE(
        verbose.err.contains(QStringLiteral("the settings file %1 cannot be read").arg(path)))
        << verbose.err.toStdString();
    // Without --verbose the unreadable settings file goes unnamed.
    EXPECT_FALSE(quiet.err.contains(path)) << quiet.err.toStdString();
}

// Refused before any carrier is asked, so no module is needed to see it.
TEST_F(CliWithoutModules, ScriptOutsideTheUsaIsAUsageError)
{
    // In the first case the destination is Canada. In the second, --from makes the typed USA 90210
    // the origin and the home country Canada the destination. Either way one end is outside the
    // USA.
    for (const QStringList& arguments :
         {parcel("canada", "K1A 0B1"),
          parcel("usa", "90210") + QStringList{QStringLiteral("--from")}}) {
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("Canada"));
        const CliResult result =
            runCli(arguments + QStringList{QStringLiteral("--format"), QStringLiteral("script")},
                   m_folder.path());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err, QStringLiteral("quotera-cli: This feature only works when the "
                                             "origin and destination are both USA.\n"));
    }
}

// Without a module to answer, the run still remembers its named parcel before it ends. A folder
// without modules is no portable folder: the parcels go to the user's data folder.
TEST_F(CliWithoutModules, ItemIsStoredReusedAndAnUnknownNameListsTheStoredOnes)
{
    // The data file is removed before and after, so the counts start from zero and the user's data
    // folder is left as found.
    const QString dataFile = userItemsFile();
    QFile::remove(dataFile);
    const auto stored = [&dataFile] { return storedItems(dataFile); };
    const QStringList giftBox = {QStringLiteral("--item"), QStringLiteral("Gift box")};

    const CliResult store =
        runCli(parcel("usa", "90210") + giftBox +
                   QStringList{QStringLiteral("--value"), QStringLiteral("12.5")},
               m_folder.path());
    // Exit 1 because no module answered; the item is stored anyway.
    EXPECT_EQ(store.exitCode, 1) << store.err.toStdString();
    std::vector<RateQuery> items = stored();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].itemName, "Gift box");
    EXPECT_EQ(items[0].toCountry, "USA");
    EXPECT_EQ(items[0].toPostCode, "90210");
    EXPECT_EQ(items[0].weight, 994); // 2 lb 3 oz of 28.41 g
    // Sizes are stored with fractions dropped, not rounded: 10 in is 254, 6 in is 152.4 and is
    // stored as 152, 4 in is 101.6 and is stored as 101.
    EXPECT_EQ(items[0].length, 254);
    EXPECT_EQ(items[0].height, 152);
    EXPECT_EQ(items[0].width, 101);
    EXPECT_EQ(items[0].declaredValue, 12.5);

    // The stored parcel asked for again with another postal code: updated in place and saved.
    const CliResult reuse = runCli(
        giftBox + QStringList{QStringLiteral("--zip"), QStringLiteral("10001")}, m_folder.path());
    EXPECT_EQ(reuse.exitCode, 1) << reuse.err.toStdString();
    items = stored();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].toPostCode, "10001");
    EXPECT_EQ(items[0].toCountry, "USA");
    EXPECT_EQ(items[0].weight, 994);
    EXPECT_EQ(items[0].width, 101);
    EXPECT_EQ(items[0].declaredValue, 12.5);

    // The name differs from the stored one only in case, so lookup is case-sensitive, and the
    // message lists the stored name.
    const CliResult unknown =
        runCli({QStringLiteral("--item"), QStringLiteral("gift box")}, m_folder.path());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("\"gift box\""))) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("\"Gift box\""))) << unknown.err.toStdString();
    // A parcel given in part is neither stored nor taken from the store.
    EXPECT_EQ(runCli(giftBox + QStringList{QStringLiteral("--weight"), QStringLiteral("1kg")},
                     m_folder.path())
                  .exitCode,
              2);
    EXPECT_EQ(stored().size(), 1u);
    // No Quotera.dat is made in the program folder.
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("Quotera.dat"))));
    QFile::remove(dataFile);
}

// Twenty runs at once, each naming its own parcel: every change is made to the file as it is
// then, so the file keeps every name the limit keeps, each once.
TEST_F(CliWithoutModules, ConcurrentItemRunsKeepEveryNameTheLimitKeeps)
{
    // With a limit of 64 all 20 names stay; with 16 exactly 16 distinct names must remain.
    constexpr int kRuns = 20;
    for (const int limit : {64, 16}) {
        SCOPED_TRACE(limit);
        SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), limit);
        const QString dataFile = userItemsFile();
        QFile::remove(dataFile);
        std::vector<CliResult> results(kRuns);
        std::vector<std::thread> runs;
        // Each thread writes only its own slot of results, so no lock is needed; run is captured
        // by value so each thread keeps its own index.
        for (int run = 0; run < kRuns; ++run)
            runs.emplace_back([&, run] {
                results[static_cast<std::size_t>(run)] =
                    runCli(parcel("usa", "90210") + QStringList{QStringLiteral("--item"),
                                                                QStringLiteral("Run %1").arg(run)},
                           m_folder.path());
            });
        for (std::thread& run : runs)
            run.join();
        for (const CliResult& result : results) {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_FALSE(result.err.contains(QStringLiteral("not stored")))
                << result.err.toStdString();
        }

        std::set<std::string> names;
        for (const RateQuery& item : storedItems(dataFile)) {
            EXPECT_TRUE(QString::fromStdString(item.itemName).startsWith(QStringLiteral("Run ")));
            names.insert(item.itemName);
        }
        // Any name lost through a lost update would make the count smaller.
        EXPECT_EQ(names.size(), static_cast<std::size_t>(std::min(limit, kRuns)));
        // The record count equals the count of distinct names only when no name is stored twice.
        EXPECT_EQ(storedItems(dataFile).size(), names.size());
    }
}

// Opening a pipe waits for a writer: with pipes in place of the data file, the settings file and
// the country list, a run still ends at once, with the list taken as missing.
TEST_F(CliWithoutModules, PipesInPlaceOfItsFilesBlockNothing)
{
    // Country.txt is a copied regular file, so it is removed before a pipe can take its path.
    ASSERT_TRUE(QFile::remove(m_folder.filePath(QStringLiteral("Country.txt"))));
    const PipeInPlace countries(m_folder.filePath(QStringLiteral("Country.txt")));
    const PipeInPlace items(userItemsFile());
    const PipeInPlace settings(SettingsStore::location());
    ASSERT_TRUE(countries.isMade() && items.isMade() && settings.isMade());
    const QStringList item = {QStringLiteral("--item"), QStringLiteral("Gift box")};
    // Both a full parcel and a run by item name alone must end with exit 2 rather than wait on a
    // pipe; a hung run would be killed by CliProcess and give -1.
    for (const QStringList& arguments : {parcel("usa", "90210") + item, item}) {
        const CliResult result = runCli(arguments, m_folder.path());
        EXPECT_EQ(result.exitCode, 2) << result.err.toStdString();
    }
}

// The quotes are printed and the exit status is that of the run; the warning names the file.
TEST_F(CliWithoutModules, AnItemThatCannotBeStoredIsAWarningOnly)
{
    const QString dataFile = userItemsFile();
    // A folder at the data file's path makes the store fail while the quote run itself still goes
    // ahead.
    ASSERT_TRUE(QDir().mkdir(dataFile));
    const CliResult result = runCli(
        parcel("usa", "90210") + QStringList{QStringLiteral("--item"), QStringLiteral("Gift box")},
        m_folder.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(
        QStringLiteral("quotera-cli: warning: the item \"Gift box\" was not stored in %1: it is "
                       "a folder, not a file\n")
            .arg(QFileInfo(dataFile).absoluteFilePath())))
        << result.err.toStdString();
    // The program leaves the folder in place.
    EXPECT_TRUE(QFileInfo(dataFile).isDir());
    QDir(dataFile).removeRecursively();
}

// The shipped modules and country list in the build's program folder, against the simulator.
// The shipped modules and country list in the build's program folder, against the simulator,
// which writes amounts of a thousand and more with thousands separators, as some carriers do.
class CliWithSimulator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_simulator.isRunning());
        // The settings are pointed at the simulator, and home is USA 10001, the origin of every
        // run in this fixture.
        m_simulator.pointSettingsHere();
        SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
        SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 10);
    }

    QStringList postedBodies() const
    {
        return m_simulator.logLines().filter(QStringLiteral("origcountry="));
    }

    // Declared before the simulator, so the sandbox exists when the simulator's settings are
    // written into it.
    SettingsSandbox m_settings;
    CarrierSimulator m_simulator{{QStringLiteral("--thousands-separators"), QStringLiteral("on")}};
};

TEST_F(CliWithSimulator, DomesticParcelGetsQuotesFromBothModules)
{
    // The fee is 1.5; CSV lines end in CR LF, so the output is split on that pair.
    SettingsStore::writeFee(1.5);
    const CliResult result = runCli(
        parcel("us", "90210") + QStringList{QStringLiteral("--format"), QStringLiteral("csv"),
                                            QStringLiteral("--verbose")},
        CarrierSimulator::binFolder());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("service,time,extras,additional,insurance,ship,total,"
                                          "detailLink,queryLink,insuranceUnknown"));
    // 35 oz from zone 1 to zone 9: the simulator's Priority Mail price is 9.45.
    const QStringList priority = lines.filter(QStringLiteral("Posterna Priority Mail,"));
    ASSERT_EQ(priority.size(), 1) << result.out.toStdString();
    // section(',', 5, 5) is the sixth field, "ship".
    EXPECT_EQ(priority.at(0).section(QLatin1Char(','), 5, 5), QStringLiteral("9.45"));
    // The handling fee of the settings reaches every row: Parcelon prices no extras, so its
    // "Add'l" is the fee alone.
    const QStringList ground = lines.filter(QStringLiteral("Parcelon Ground,"));
    ASSERT_EQ(ground.size(), 1) << result.out.toStdString();
    const QStringList fields = ground.at(0).split(QLatin1Char(','));
    ASSERT_GE(fields.size(), 7);
    // The fourth field, "additional", holds the fee alone, and the total, the seventh field, is
    // ship + 1.5.
    EXPECT_EQ(fields.at(3), QStringLiteral("1.50"));
    EXPECT_NEAR(fields.at(6).toDouble(), fields.at(5).toDouble() + 1.5, 0.001);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Posterna: ")));
    EXPECT_TRUE(result.err.contains(QStringLiteral("Parcelon: ")));
}

// Module titles as the rows give them: "Parcelon", "Posterna".
QStringList carriersOf(const QStringList& csvLines)
{
    // Skips the title row and keeps the first space-separated word of each row.
    QStringList carriers;
    for (const QString& line : csvLines.mid(1))
        carriers.append(line.section(QLatin1Char(' '), 0, 0));
    return carriers;
}

TEST_F(CliWithSimulator, RowsComeInAStableOrderAndSortByTotalOnRequest)
{
    const QStringList csv =
        parcel("us", "90210") + QStringList{QStringLiteral("--format"), QStringLiteral("csv")};
    const CliResult first = runCli(csv, CarrierSimulator::binFolder());
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QStringList lines = first.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList carriers = carriersOf(lines);
    ASSERT_TRUE(carriers.contains(QStringLiteral("Parcelon")) &&
                carriers.contains(QStringLiteral("Posterna")))
        << first.out.toStdString();
    // Every row of the module titled first, then every row of the other.
    EXPECT_EQ(carriers.lastIndexOf(QStringLiteral("Parcelon")) + 1,
              carriers.indexOf(QStringLiteral("Posterna")))
        << first.out.toStdString();
    // Three more runs must print byte for byte the same output.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(runCli(csv, CarrierSimulator::binFolder()).out, first.out) << "run " << run;

    const CliResult sorted =
        runCli(csv + QStringList{QStringLiteral("--sort"), QStringLiteral("total")},
               CarrierSimulator::binFolder());
    ASSERT_EQ(sorted.exitCode, 0) << sorted.err.toStdString();
    const QStringList sortedLines = sorted.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Sorting keeps the same lines, title included, and only reorders them.
    EXPECT_EQ(QSet<QString>(sortedLines.begin(), sortedLines.end()),
              QSet<QString>(lines.begin(), lines.end()));
    // Totals must never fall from one row to the next; starting at 0 takes any first total.
    double previous = 0.0;
    for (const QString& line : sortedLines.mid(1)) {
        // The total is the seventh field; no service name of the simulator holds a comma.
        const double total = line.section(QLatin1Char(','), 6, 6).toDouble();
        EXPECT_LE(previous, total) << line.toStdString();
        previous = total;
    }
}

TEST_F(CliWithSimulator, TextIsATableAndPlainTheClipboardsColumns)
{
    const CliResult text = runCli(parcel("us", "90210"), CarrierSimulator::binFolder());
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // Text output ends lines in '\n' alone; empty pieces are dropped.
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2);
    // The totals are right-aligned in the last column, so every line is as long as the title.
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), lines.at(0).size()) << line.toStdString();
    // Every row must have two spaces just before the column where "Time" starts in the title.
    const qsizetype timeAt = lines.at(0).indexOf(QStringLiteral("Time"));
    // No service name runs into the time column.
    for (const QString& line : lines.mid(1))
        EXPECT_EQ(line.mid(timeAt - 2, 2), QStringLiteral("  ")) << line.toStdString();

    const CliResult plain =
        runCli(parcel("us", "90210") + QStringList{QStringLiteral("--format=plain")},
               CarrierSimulator::binFolder());
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // The service column grows one past its longest name ("Parcelon Next Day Air Early AM").
    EXPECT_TRUE(plain.out.startsWith(QStringLiteral(
        "Shipping Company & Service     Time           Additional Services      Add'l   Ins.    "
        "Ship    Total   \n")))
        << plain.out.toStdString();
    // Plain prints as many newline-ended lines as the text table has non-empty lines.
    EXPECT_EQ(plain.out.count(QLatin1Char('\n')), lines.size());
}

TEST_F(CliWithSimulator, FromSendsTheTypedAddressAsTheOrigin)
{
    // --from makes Canada K1A 0B1 the origin, and the home address USA 10001 becomes the
    // destination.
    const CliResult result =
        runCli(parcel("canada", "K1A 0B1") +
                   QStringList{QStringLiteral("--from"), QStringLiteral("--verbose")},
               CarrierSimulator::binFolder());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList bodies = postedBodies();
    ASSERT_EQ(bodies.size(), 1);
    // The space in the post code is sent form-encoded as '+'.
    EXPECT_TRUE(bodies.at(0).contains(QStringLiteral("origcountry=CA&origpostal=K1A+0B1&")));
    EXPECT_TRUE(bodies.at(0).contains(QStringLiteral("destcountry=US&destpostal=10001&")));
    // The postal carrier serves parcels leaving the home country only.
    EXPECT_TRUE(result.err.contains(QStringLiteral("Posterna: 0 quotes")))
        << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Parcelon Worldwide Express")));
}

// Lines of a clipboard text, each of which must end in CR LF.
QStringList clipboardLines(const QString& text)
{
    // Every '\n' must belong to a CR LF pair. Splitting after the final CR LF leaves one empty
    // last piece, which is why the links count below subtracts one.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
    return text.split(QStringLiteral("\r\n"));
}

TEST_F(CliWithSimulator, ClipboardFormatsPrintTheCopiesTextBlocks)
{
    // The BeforeTable setting is printed before the html table, with [To Zip/PC] replaced by the
    // typed post code, as the first line shows.
    SettingsStore::writeText(QString(), QStringLiteral("BeforeTable"),
                             QStringLiteral("<b>To [To Zip/PC]</b>"));
    const auto formatted = [](const char* format) {
        const CliResult result =
            runCli(parcel("us", "90210") +
                       QStringList{QStringLiteral("--format"), QString::fromUtf8(format)},
                   CarrierSimulator::binFolder());
        EXPECT_EQ(result.exitCode, 0) << format << ": " << result.err.toStdString();
        return result.out;
    };

    const QString html = formatted("html");
    const QStringList htmlLines = clipboardLines(html);
    EXPECT_EQ(htmlLines.mid(0, 4),
              (QStringList{QStringLiteral("<b>To 90210</b>"), QStringLiteral("<table >"),
                           QStringLiteral("<tr><td>"),
                           QStringLiteral("Shipping Company & Service</td>")}));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</tr>\r\n</table>\r\n\r\n")));
    EXPECT_FALSE(html.contains(QStringLiteral("<!--")));
    // Each http anchor in the html is a quote with a link, and the links and script formats must
    // have one entry for each.
    const qsizetype anchors = html.count(QStringLiteral("<a href='http://"));

    const QStringList links = clipboardLines(formatted("links"));
    EXPECT_EQ(links.size() - 1, anchors);
    EXPECT_EQ(
        links.filter(QRegularExpression(QStringLiteral("^Posterna Priority Mail - http://\\S+$")))
            .size(),
        1)
        << links.join(QLatin1Char('\n')).toStdString();

    // The script's opening and closing markers both carry the WebHost setting.
    const QString host = SettingsStore::readText(QString(), QStringLiteral("WebHost"));
    const QString script = formatted("script");
    const QStringList scriptLines = clipboardLines(script);
    EXPECT_EQ(scriptLines.first(), QStringLiteral("<!-- Begin Quotera Script %1 -->").arg(host));
    EXPECT_TRUE(script.endsWith(QStringLiteral("<!-- End Quotera Script %1 -->\r\n").arg(host)));
    // One option a quote; no link keeps the destination code the visitor will type.
    EXPECT_EQ(script.count(QStringLiteral("<option value='")), anchors);
    EXPECT_FALSE(script.contains(QStringLiteral("90210"))) << script.toStdString();
}

// 100 lb to the UK (band 2): the page says "1,012.60" and the table 1012.60.
TEST_F(CliWithSimulator, PricesOfAThousandAndMoreReadWhole)
{
    const CliResult result =
        runCli({QStringLiteral("--to"), QStringLiteral("United Kingdom"), QStringLiteral("--zip"),
                QStringLiteral("SW1A 1AA"), QStringLiteral("--weight"), QStringLiteral("100lb"),
                QStringLiteral("--length"), QStringLiteral("10in"), QStringLiteral("--height"),
                QStringLiteral("6in"), QStringLiteral("--width"), QStringLiteral("4in"),
                QStringLiteral("--format"), QStringLiteral("csv")},
               CarrierSimulator::binFolder());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Rows split on CR LF, then the one Express Plus row is picked by its service name and the
    // comma after it.
    const QStringList plus = result.out.split(QStringLiteral("\r\n"))
                                 .filter(QStringLiteral("Parcelon Worldwide Express Plus,"));
    ASSERT_EQ(plus.size(), 1) << result.out.toStdString();
    // 95 + 99 x 9 + 2 x 12 + 2.60 (One Time Pickup), as ship and total.
    EXPECT_TRUE(plus.at(0).contains(QStringLiteral(",1012.60,1012.60,")))
        << plus.at(0).toStdString();
}

// Every insurance page fails: each Posterna quote is still listed, said on standard error without
// --verbose and flagged in JSON and CSV; Parcelon's quotes, which need no such page, are not.
TEST_F(CliWithSimulator, UnknownInsuranceIsSaidAndFlaggedInEveryDataFormat)
{
    // A second simulator answers 500 on /details.asp, and pointSettingsHere points the settings at
    // it in place of the fixture's; the expected reason includes its host and port.
    CarrierSimulator failing({QStringLiteral("--fault"), QStringLiteral("status500"),
                              QStringLiteral("--fault-path"), QStringLiteral("/details.asp")});
    ASSERT_TRUE(failing.isRunning());
    failing.pointSettingsHere();
    const QStringList abroad = parcel("united kingdom", "SW1A 1AA");
    const QString reason = QStringLiteral("HTTP status 500 from ") + failing.hostAndPort();

    const CliResult json =
        runCli(abroad + QStringList{QStringLiteral("--format"), QStringLiteral("json")},
               CarrierSimulator::binFolder());
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray quotes = QJsonDocument::fromJson(json.out.toUtf8()).array();
    int unknown = 0;
    // Posterna quotes carry insuranceUnknown true, the reason and one standard-error line each.
    // Every other quote lacks the key altogether.
    for (const QJsonValue& value : quotes) {
        const QJsonObject quote = value.toObject();
        const QString service = quote.value(QStringLiteral("service")).toString();
        if (service.startsWith(QStringLiteral("Posterna"))) {
            ++unknown;
            EXPECT_EQ(quote.value(QStringLiteral("insuranceUnknown")), QJsonValue(true));
            EXPECT_EQ(quote.value(QStringLiteral("insuranceUnknownReason")).toString(), reason);
            EXPECT_TRUE(json.err.contains(QStringLiteral("quotera-cli: insurance unknown for ") +
                                          service + QStringLiteral(": ") + reason +
                                          QLatin1Char('\n')))
                << json.err.toStdString();
        } else {
            EXPECT_FALSE(quote.contains(QStringLiteral("insuranceUnknown")))
                << service.toStdString();
        }
    }
    // Five: the parcel is too thick for the two Global Priority envelopes.
    EXPECT_EQ(unknown, 5) << json.out.toStdString();
    // One standard-error line per flagged quote and none for Parcelon, so nothing is said twice or
    // for the wrong carrier.
    EXPECT_EQ(json.err.count(QStringLiteral("insurance unknown for ")), unknown);
    EXPECT_FALSE(json.err.contains(QStringLiteral("Parcelon")));

    const CliResult csv =
        runCli(abroad + QStringList{QStringLiteral("--format"), QStringLiteral("csv")},
               CarrierSimulator::binFolder());
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const QStringList lines = csv.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // In CSV the flag is the last column, and ",true" must appear exactly on the Posterna rows.
    EXPECT_EQ(lines.filter(QStringLiteral(",true")).size(), unknown);
    for (const QString& line : lines.mid(1))
        EXPECT_EQ(line.endsWith(QStringLiteral(",true")),
                  line.startsWith(QStringLiteral("Posterna")))
            << line.toStdString();
}

} // namespace

namespace {

// --demo needs nothing set up: the simulator beside the program, settings of its own, and the
// user's own settings neither read nor changed.
TEST(CliDemo, QuotesFromTheSimulatorWithoutTouchingTheUsersSettings)
{
    // The settings file's bytes and the quotera-demo-* folders in the temp folder are noted first,
    // so both can be compared after the run.
    const SettingsSandbox settings;
    // Settings that would give no quote at all, were they read.
    SettingsStore::writeText(QStringLiteral("Parcelon"), QStringLiteral("RateHost"),
                             QStringLiteral("127.0.0.1:9"));
    SettingsStore::writeText(QStringLiteral("Posterna"), QStringLiteral("DomesticHost"),
                             QStringLiteral("127.0.0.1:9"));
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("99999"));
    QFile file(SettingsStore::location());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QStringList demoFolders{QStringLiteral("quotera-demo-*")};
    const QStringList foldersBefore = QDir::temp().entryList(demoFolders, QDir::Dirs);

    const QTemporaryDir elsewhere;
    const QString program =
        QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli"));
    // QProcess starts the build's program directly from an unrelated working folder, and the demo
    // still finds what it needs.
    QProcess cli;
    cli.setWorkingDirectory(elsewhere.path());
    cli.start(program, {QStringLiteral("--demo"), QStringLiteral("--format"), QStringLiteral("csv"),
                        QStringLiteral("--verbose")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 0) << err.toStdString();
    // The sample parcel, USA 10001 to USA 90210, from both carriers.
    EXPECT_TRUE(out.contains(QStringLiteral("\r\nPosterna Priority Mail,"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\r\nParcelon Ground,"))) << out.toStdString();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The settings file must be byte for byte unchanged, and no new demo folder may remain in the
    // temp folder.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir::temp().entryList(demoFolders, QDir::Dirs), foldersBefore);
}

TEST(CliVersion, AnswersAsTheWindowsVersionDoes)
{
    // The program is run from the system temp folder.
    const CliResult cli = runCli({QStringLiteral("--version")}, QDir::tempPath());
    EXPECT_EQ(cli.exitCode, 0);
    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window program start with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    window.setProcessEnvironment(environment);
    window.start(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera")),
                 {QStringLiteral("--version")});
    ASSERT_TRUE(window.waitForFinished(30000));
    const QString windowLine = QString::fromUtf8(window.readAllStandardOutput());
    EXPECT_TRUE(windowLine.startsWith(QStringLiteral("Quotera 1."))) << windowLine.toStdString();
    // Both programs must print the same version line.
    EXPECT_EQ(cli.out, windowLine);
}

} // namespace
