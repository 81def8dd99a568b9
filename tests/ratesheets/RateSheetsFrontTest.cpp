// A shop's rate sheet seen where a user sees quotes: the window's table and status line,
// quotera-cli's table and --verbose, and a --batch of orders; a broken sheet beside it changes
// no exit status.
#include "query/ResultRow.h"
#include "settings/SettingsStore.h"
#include "tests/app/WindowFixture.h"
#include "tests/cli/CliProcess.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

const QString kSection = QStringLiteral("RateSheets");

// The same reader as the fixture's: empty bytes when the shipped example cannot be opened.
QByteArray exampleSheet()
{
    QFile file(QStringLiteral(QUOTERA_RATESHEETS_EXAMPLE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sheet folder with the shipped example and a sheet broken on its sixth line.
class SheetsFolder
{
public:
    SheetsFolder()
    {
        write(QStringLiteral("example.csv"), exampleSheet());
        write(QStringLiteral("broken.csv"),
              "carrier,X\nservice,Y\nunits,lb,in\nzone,A,USA\nrates,A\n1,abc\n");
        // Goes into whatever settings sandbox the enclosing fixture has already set up.
        SettingsStore::writeText(kSection, QStringLiteral("Folder"), m_dir.path());
    }

private:
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(m_dir.filePath(name));
        // A failed write is ignored here; the tests then fail on their expected output.
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    QTemporaryDir m_dir;
};

// The note the broken sheet gives, checked both in the window's status line and on the CLI's
// stderr.
const QString kBrokenNote = QStringLiteral("broken.csv line 6: \"abc\" is not a price");

// Only RateSheets takes part: the web carriers are switched off.
void onlyRateSheets()
{
    for (const QString& title : {QStringLiteral("Posterna"), QStringLiteral("Parcelon")})
        SettingsStore::writeInt(title, QStringLiteral("Enabled"), 0);
}

class RateSheetsWindowTest : public WindowFixture
{
protected:
    RateSheetsWindowTest()
    {
        // Links the built module into the window fixture's folder; the link's result is not
        // checked.
        QFile::link(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("RateSheets.rqm")),
                    m_folder.filePath(QStringLiteral("RateSheets.rqm")));
        onlyRateSheets();
    }

    SheetsFolder m_sheets;
};

TEST_F(RateSheetsWindowTest, TheSheetsQuoteShowsInTheTableAndTheBrokenSheetInTheStatusLine)
{
    openWindow();
    // 2 lb 3 oz (2.19 lb) to 90210, 10 x 6 x 4 in, value 100: zone S, row 3, 9.50 + 8 % fuel.
    typeDomesticParcel();
    ASSERT_TRUE(runToEnd());
    // Each column holds exactly one row: the example sheet's quote, and none from the broken
    // sheet.
    EXPECT_EQ(column(ResultRow::ServiceColumn),
              QStringList{QStringLiteral("Midwest Courier Ground")});
    EXPECT_EQ(column(ResultRow::TimeColumn), QStringList{QStringLiteral("2-4 Days")});
    EXPECT_EQ(column(ResultRow::ExtrasTextColumn), QStringList{QStringLiteral("Pickup")});
    EXPECT_EQ(column(ResultRow::AdditionalColumn).value(0).trimmed(), QStringLiteral("1.50"));
    EXPECT_EQ(column(ResultRow::InsuranceColumn).value(0).trimmed(), QStringLiteral("1.00"));
    // 9.50 × 1.08 = 10.26 ship; the total 12.76 is 10.26 + 1.50 + 1.00.
    EXPECT_EQ(column(ResultRow::ShipColumn).value(0).trimmed(), QStringLiteral("10.26"));
    EXPECT_EQ(column(ResultRow::TotalColumn).value(0).trimmed(), QStringLiteral("12.76"));
    // The summary puts the note in parentheses after the quote count.
    EXPECT_TRUE(statusText().contains(QStringLiteral("RateSheets: 1 quote (") + kBrokenNote))
        << statusText().toStdString();
}

// quotera-cli in a folder holding RateSheets.rqm and the country list.
class RateSheetsCliTest : public testing::Test
{
protected:
    RateSheetsCliTest()
    {
        const QDir bin(CarrierSimulator::binFolder());
        // Links the module and the country list so the CLI finds both in its folder.
        for (const QString& name :
             {QStringLiteral("RateSheets.rqm"), QStringLiteral("Country.txt")})
            QFile::link(bin.filePath(name), m_folder.filePath(name));
        // The origin post code and country are stored under the empty section.
        SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("60601"));
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
    }

    CliResult run(const QStringList& arguments, const QByteArray& input = {}) const
    {
        return CliProcess::run(arguments, m_folder.path(), CliProcess::Output::Captured, input);
    }

    SettingsSandbox m_sandbox;
    QTemporaryDir m_folder;
    // Built after m_sandbox, since members start in declaration order, so the sheets' Folder
    // setting lands in this test's sandbox.
    SheetsFolder m_sheets;
};

QStringList workedExample()
{
    // Index 1 holds the destination country, which NoSheetServesTheParcelAndVerboseSaysWhy
    // replaces.
    return {QStringLiteral("--to"),     QStringLiteral("usa"),      QStringLiteral("--zip"),
            QStringLiteral("60614"),    QStringLiteral("--weight"), QStringLiteral("4lb"),
            QStringLiteral("--length"), QStringLiteral("10in"),     QStringLiteral("--width"),
            QStringLiteral("8in"),      QStringLiteral("--height"), QStringLiteral("6in"),
            QStringLiteral("--value"),  QStringLiteral("120")};
}

TEST_F(RateSheetsCliTest, TheWorkedExampleComesOutExactly)
{
    const CliResult result =
        run(workedExample() + QStringList{QStringLiteral("--format"), QStringLiteral("csv"),
                                          QStringLiteral("--verbose")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // A CSV row with CRLF line ends; the total 11.68 is 9.18 + 1.50 + 1.00.
    EXPECT_TRUE(result.out.contains(
        QStringLiteral("\r\nMidwest Courier Ground,1-2 Days,Pickup,1.50,1.00,9.18,11.68,"
                       "https://www.example.com/rates,,false\r\n")))
        << result.out.toStdString();
    // With --verbose the module's summary and the broken sheet's note come out on stderr.
    EXPECT_TRUE(result.err.contains(QStringLiteral("RateSheets: 1 quote")) &&
                result.err.contains(kBrokenNote))
        << result.err.toStdString();
}

TEST_F(RateSheetsCliTest, NoSheetServesTheParcelAndVerboseSaysWhy)
{
    QStringList arguments = workedExample();
    // The example sheet has no zone for Mexico, so no quote comes (exit 1), and the note lists
    // both sheets, separated by "; ".
    arguments[1] = QStringLiteral("mexico");
    const CliResult result = run(arguments + QStringList{QStringLiteral("--verbose")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(
        result.err.contains(kBrokenNote + QStringLiteral("; example.csv: no zone for Mexico")))
        << result.err.toStdString();
}

TEST_F(RateSheetsCliTest, BatchQuotesEachOrderAndNotesTheOnesNoSheetServes)
{
    // The header puts height before width, yet A1's 10in,6in,8in comes out as the worked example's
    // 10 x 8 x 6 parcel with the same prices, so columns are read by their header names.
    const QByteArray orders = "order,to,zip,weight,length,height,width,value\n"
                              "A1,usa,60614,4lb,10in,6in,8in,120\n"
                              "A2,mexico,01000,1lb,4in,4in,4in,\n";
    const CliResult result =
        run({QStringLiteral("--batch"), QStringLiteral("-"), QStringLiteral("--verbose")}, orders);
    // One served order and one unserved order in a batch give exit status 4, even with the broken
    // sheet present.
    EXPECT_EQ(result.exitCode, 4) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(
        QStringLiteral("\r\nA1,Midwest Courier Ground,1-2 Days,Pickup,1.50,1.00,9.18,11.68,")))
        << result.out.toStdString();
    // An unserved order keeps its id, leaves every quote column empty and ends with "no quote
    // came".
    EXPECT_TRUE(result.out.contains(QStringLiteral("\r\nA2,,,,,,,,,,,no quote came")))
        << result.out.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("example.csv: no zone for Mexico")))
        << result.err.toStdString();
}

} // namespace
