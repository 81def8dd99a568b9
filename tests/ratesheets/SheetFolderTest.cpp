// The sheet folder as the module reads it: order, switches, bounds, files that are not sheets,
// a changed sheet, and the module contract (the calling thread, a stop at a 0 answer).
#include "settings/SettingsStore.h"
#include "tests/ratesheets/RateSheetsFixture.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/time.h>

#include <thread>

namespace {

// A sheet named by its service, to the USA, 5.00 up to 10 lb.
QByteArray sheetFor(const QByteArray& service, const QByteArray& price = "5.00")
{
    // Builds the smallest sheet these tests need: carrier Shop, the given service, pounds and
    // inches, one zone A for the USA, and one rate row up to 10 lb at price. A quote from it
    // carries "Shop " plus the service, which is what services() compares.
    return "carrier,Shop\nservice," + service + "\nunits,lb,in\nzone,A,USA\nrates,A\n10," + price +
           "\n";
}

RateQuery parcel()
{
    // A 2 lb parcel of 10 by 8 by 6 in. Every test here expects a sheetFor sheet to quote it, so a
    // missing quote comes from the folder rule under test.
    return FormParcel::pounds(2, 0, 10, 8, 6).query();
}

std::vector<std::string> services(const SheetRun& run)
{
    // Keeps the order of run.quotes, so tests check the order in which sheets were read as well as
    // which ones gave a quote.
    std::vector<std::string> names;
    for (const SheetQuoteSeen& quote : run.quotes)
        names.push_back(quote.service);
    return names;
}

class SheetFolderTest : public RateSheetsFixture
{
protected:
    QString path(const QString& name) const { return QDir(folder()).filePath(name); }
};

TEST_F(SheetFolderTest, TakesCsvFilesInTheOrderOfTheirNames)
{
    writeSheet(QStringLiteral("b.csv"), sheetFor("B"));
    writeSheet(QStringLiteral("A.csv"), sheetFor("A"));
    writeSheet(QStringLiteral("c.CSV"), sheetFor("C"));
    writeSheet(QStringLiteral("notes.txt"), sheetFor("Text"));
    const SheetRun run = this->run(parcel());
    // c.CSV is taken although its extension is upper case. notes.txt is passed over without any
    // note, so the note stays empty.
    EXPECT_EQ(services(run), (std::vector<std::string>{"Shop A", "Shop B", "Shop C"}));
    EXPECT_EQ(run.note, "");
}

TEST_F(SheetFolderTest, MissingFolderNamesWhereItLooked)
{
    const QString missing = path(QStringLiteral("nowhere"));
    // Points the folder setting at a path that was never created; the note must quote that path
    // exactly.
    SettingsStore::writeText(QStringLiteral("RateSheets"), QStringLiteral("Folder"), missing);
    const SheetRun run = this->run(parcel());
    EXPECT_TRUE(run.quotes.empty());
    EXPECT_EQ(run.note, "no rate sheets: the folder " + missing.toStdString() + " does not exist");
}

TEST_F(SheetFolderTest, DefaultFolderIsInTheUserDataFolder)
{
    SettingsStore::writeText(QStringLiteral("RateSheets"), QStringLiteral("Folder"), QString());
    // An empty setting falls back to a folder under XDG_DATA_HOME. The first run finds it missing
    // and names it; then the folder is made and a sheet written there directly.
    const std::string expected = qEnvironmentVariable("XDG_DATA_HOME").toStdString() +
                                 "/Kelvane Software/Quotera/ratesheets";
    EXPECT_EQ(this->run(parcel()).note,
              "no rate sheets: the folder " + expected + " does not exist");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(expected)));
    QFile file(QString::fromStdString(expected + "/home.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sheetFor("Home"));
    file.close();
    EXPECT_EQ(services(this->run(parcel())), std::vector<std::string>{"Shop Home"});
}

TEST_F(SheetFolderTest, SwitchedOffSheetsGiveNoQuote)
{
    writeSheet(QStringLiteral("a.csv"), sheetFor("A"));
    writeSheet(QStringLiteral("b.csv"), sheetFor("B"));
    writeSheet(QStringLiteral("c.csv"), sheetFor("C"));
    // SheetsOff lists file names separated by '/'. Each listed sheet gives no quote and is named
    // in the note, in name order, joined by "; ".
    SettingsStore::writeText(QStringLiteral("RateSheets"), QStringLiteral("SheetsOff"),
                             QStringLiteral("a.csv/c.csv"));
    const SheetRun run = this->run(parcel());
    EXPECT_EQ(services(run), std::vector<std::string>{"Shop B"});
    EXPECT_EQ(run.note, "a.csv: switched off; c.csv: switched off");
}

TEST_F(SheetFolderTest, FilesThatAreNotSheetsBlockNothing)
{
    // Three .csv entries that are not sheets: a named pipe, whose open would wait for a writer; a
    // folder; and a link to /dev/zero, which never ends. The link is reported as not regular, so
    // the check looks through the link.
    ASSERT_EQ(::mkfifo(path(QStringLiteral("pipe.csv")).toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("folder.csv")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.csv"))));
    writeSheet(QStringLiteral("real.csv"), sheetFor("Real"));
    const SheetRun run = this->run(parcel());
    EXPECT_EQ(services(run), std::vector<std::string>{"Shop Real"});
    EXPECT_EQ(run.note, "folder.csv: not read, it is not a regular file; "
                        "pipe.csv: not read, it is not a regular file; "
                        "zero.csv: not read, it is not a regular file");
}

TEST_F(SheetFolderTest, OversizedSheetsAreNamedAndSkipped)
{
    QByteArray longSheet = sheetFor("Long");
    // long.csv goes past 2000 lines through comments, and big.csv goes past 1 MiB through one long
    // comment line. fits.csv is padded to exactly 2000 newlines and is still read, so the line
    // bound is inclusive.
    for (int i = 0; i < 2000; ++i)
        longSheet += "# a comment\n";
    writeSheet(QStringLiteral("long.csv"), longSheet);
    writeSheet(QStringLiteral("big.csv"), sheetFor("Big") + "#" + QByteArray(1024 * 1024, 'x'));
    QByteArray justFits = sheetFor("Fits");
    while (justFits.count('\n') < 2000)
        justFits += "\n";
    writeSheet(QStringLiteral("fits.csv"), justFits);
    const SheetRun run = this->run(parcel());
    EXPECT_EQ(services(run), std::vector<std::string>{"Shop Fits"});
    EXPECT_EQ(run.note, "big.csv: not read, it is larger than 1 MiB; "
                        "long.csv: not read, it has more than 2000 lines");
}

TEST_F(SheetFolderTest, PastTheMostSheetsTheRestAreNamed)
{
    // Zero-padded names make name order match number order, so exactly s256 and s257 are the ones
    // named.
    for (int i = 0; i < 258; ++i)
        writeSheet(QStringLiteral("s%1.csv").arg(i, 3, 10, QLatin1Char('0')),
                   sheetFor(QByteArray::number(i)));
    const SheetRun run = this->run(parcel());
    EXPECT_EQ(run.quotes.size(), 256u);
    EXPECT_EQ(run.note, "s256.csv: not read, the folder holds more than 256 sheets; "
                        "s257.csv: not read, the folder holds more than 256 sheets");
}

TEST_F(SheetFolderTest, ANoteTooLongForItsRoomEndsInACount)
{
    for (int i = 0; i < 120; ++i)
        writeSheet(QStringLiteral("sheet-with-a-long-name-%1.csv").arg(i, 3, 10, QLatin1Char('0')),
                   sheetFor("S") + "zone,B,Mexico\n");
    const SheetRun run = this->run(FormParcel::pounds(1, 0, 4, 4, 4).to("Mexico", "01000").query());
    EXPECT_TRUE(run.quotes.empty());
    EXPECT_LE(run.note.size(), 4096u);
    EXPECT_EQ(run.note.rfind("sheet-with-a-long-name-000.csv: no price for zone B at 1 lb; ", 0),
              0u)
        << run.note;
    // The part after the final ';' must end in " more", a count of the reasons left out, not a
    // name cut short.
    const std::string tail = run.note.substr(run.note.rfind(';'));
    EXPECT_EQ(tail.substr(tail.size() - 5), " more") << tail;
}

TEST_F(SheetFolderTest, ChangedSheetIsReadAgain)
{
    writeSheet(QStringLiteral("a.csv"), sheetFor("A", "5.00"));
    ASSERT_EQ(this->run(parcel()).quotes.at(0).shipCost, 5.0);
    // Same size, and a modification time set apart from the first write's.
    writeSheet(QStringLiteral("a.csv"), sheetFor("A", "7.00"));
    // Sets both access and modification time, each in seconds and microseconds, to one fixed
    // moment far from the write.
    const struct timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
    ASSERT_EQ(::utimes(path(QStringLiteral("a.csv")).toLocal8Bit().constData(), later), 0);
    EXPECT_EQ(this->run(parcel()).quotes.at(0).shipCost, 7.0);
    // A sheet of a different size with only a carrier line; the next run must read it again and
    // reject it.
    writeSheet(QStringLiteral("a.csv"), "carrier,Shop\n");
    EXPECT_EQ(this->run(parcel()).note, "a.csv: no service line");
}

TEST_F(SheetFolderTest, StopsAtAZeroAnswer)
{
    writeSheet(QStringLiteral("a.csv"), sheetFor("A"));
    writeSheet(QStringLiteral("b.csv"), sheetFor("B"));
    writeSheet(QStringLiteral("c.csv"), sheetFor("C"));
    // With 1 as run's second argument, only a.csv's quote comes back. After the 0 answer, neither
    // b.csv nor c.csv gives a quote.
    EXPECT_EQ(services(this->run(parcel(), 1)), std::vector<std::string>{"Shop A"});
}

TEST_F(SheetFolderTest, ReportsOnTheCallingThreadAndIgnoresTheProxy)
{
    writeSheet(QStringLiteral("a.csv"), sheetFor("A"));
    // The proxy set here points at the local discard port. A quote must still come, because sheets
    // are read from local files.
    module().setProxy()("127.0.0.1:9");
    SheetRun run;
    std::thread::id worker;
    // The run is made on a thread of the test's own, so the thread recorded with the quote must be
    // that thread.
    std::thread thread([&] {
        worker = std::this_thread::get_id();
        run = this->run(parcel());
    });
    thread.join();
    ASSERT_EQ(run.quotes.size(), 1u);
    EXPECT_EQ(run.quotes[0].thread, worker);
}

TEST_F(SheetFolderTest, LongServiceNamesAreCutAtACharacter)
{
    // "Shop " and the service up to "A" take 30 bytes; the "ü" after it would take bytes 31 and
    // 32.
    writeSheet(QStringLiteral("a.csv"), sheetFor("Überseeische Päckchen Aüx"));
    const SheetRun run = this->run(parcel());
    ASSERT_EQ(run.quotes.size(), 1u);
    // 31 bytes would end inside "ü"; the cut goes before it.
    EXPECT_EQ(run.quotes[0].service, "Shop Überseeische Päckchen A");
}

} // namespace
