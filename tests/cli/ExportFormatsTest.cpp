// The three output formats for one fixed table: the aligned text of the clipboard copy, CSV and
// JSON.
#include "export/PlainTextTable.h"
#include "export/QuoteDataWriter.h"
#include "query/ResultsTable.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace {

RateQuery quote(const char* service, const char* time, const char* extras, double ship,
                double insurance, double extrasCost, const char* detailLink, const char* queryLink)
{
    RateQuery record;
    SetQuoteText(record.quote.serviceName, service);
    SetQuoteText(record.quote.transitTime, time);
    SetQuoteText(record.quote.extrasText, extras);
    SetQuoteText(record.quote.detailLink, detailLink);
    SetQuoteText(record.quote.queryLink, queryLink);
    record.quote.shipCost = ship;
    record.quote.insuranceCost = insurance;
    record.quote.extrasCost = extrasCost;
    return record;
}

// Two quotes with a fee of 1.50: a service name with a comma and quotes, and one that is longer
// than its column, with an extras text that is not UTF-8, a ship amount that fills its column and
// an insurance amount the carrier's page did not give.
class ExportFormats : public testing::Test
{
protected:
    void SetUp() override
    {
        m_table.appendQuote(quote("Posterna, \"Express\" Mail", "1-2 Days", "Ins", 7.25, 1.30, 0.45,
                                  "http://127.0.0.1/d?a=1,2", "http://127.0.0.1/q"),
                            1.5);
        m_table.appendQuote(quote("Parcelon Worldwide Express Plus", "Same Day", "Signature \xe9",
                                  12345.5, 0.0, 0.0, "", "http://127.0.0.1/s?w=2"),
                            1.5, QStringLiteral("HTTP status 500 from 127.0.0.1:1"));
    }

    ResultsTable m_table;
};

// A cell as long as its column or longer widens that column to one character past it, for every
// row, so no two cells run together; the other columns keep their fixed widths.
TEST_F(ExportFormats, TextTableWidensAColumnPastItsLongestCell)
{
    const QString expected = QString::fromUtf8(
        "Shipping Company & Service      Time           Additional Services      Add'l   Ins.    "
        "Ship     Total    \r\n"
        "Posterna, \"Express\" Mail        1-2 Days       Ins                      1.95    1.30    "
        "7.25     10.50    \r\n"
        "Parcelon Worldwide Express Plus Same Day       Signature \xc3\xa9              1.50    "
        "0.00    12345.50 12347.00 \r\n");
    EXPECT_EQ(PlainTextTable::table(m_table.snapshot()).toStdString(), expected.toStdString());
    EXPECT_EQ(PlainTextTable::table({}, QStringLiteral("\n")),
              QStringLiteral("Shipping Company & Service  Time           Additional Services      "
                             "Add'l   Ins.    Ship    Total   \n"));
}

TEST_F(ExportFormats, CsvQuotesFieldsAsRfc4180Says)
{
    const QByteArray expected =
        "service,time,extras,additional,insurance,ship,total,detailLink,queryLink,"
        "insuranceUnknown\r\n"
        "\"Posterna, \"\"Express\"\" Mail\",1-2 Days,Ins,1.95,1.30,7.25,10.50,"
        "\"http://127.0.0.1/d?a=1,2\",http://127.0.0.1/q,false\r\n"
        "Parcelon Worldwide Express Plus,Same Day,Signature \xc3\xa9,1.50,0.00,12345.50,12347.00,,"
        "http://127.0.0.1/s?w=2,true\r\n";
    EXPECT_EQ(QuoteDataWriter::csv(m_table.snapshot()).toStdString(), expected.toStdString());
}

TEST_F(ExportFormats, JsonCarriesNumbersAndReadsNonUtf8TextAsLatin1)
{
    const QByteArray json = QuoteDataWriter::json(m_table.snapshot());
    QJsonParseError error;
    const QJsonDocument actual = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    const QJsonDocument expected = QJsonDocument::fromJson(
        "[{\"service\": \"Posterna, \\\"Express\\\" Mail\", \"time\": \"1-2 Days\","
        "  \"extras\": \"Ins\", \"additional\": 1.95, \"insurance\": 1.3, \"ship\": 7.25,"
        "  \"total\": 10.5, \"detailLink\": \"http://127.0.0.1/d?a=1,2\","
        "  \"queryLink\": \"http://127.0.0.1/q\"},"
        " {\"service\": \"Parcelon Worldwide Express Plus\", \"time\": \"Same Day\","
        "  \"extras\": \"Signature \\u00e9\", \"additional\": 1.5, \"insurance\": 0,"
        "  \"ship\": 12345.5, \"total\": 12347, \"detailLink\": \"\","
        "  \"queryLink\": \"http://127.0.0.1/s?w=2\", \"insuranceUnknown\": true,"
        "  \"insuranceUnknownReason\": \"HTTP status 500 from 127.0.0.1:1\"}]");
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(actual, expected) << json.toStdString();
    EXPECT_EQ(QuoteDataWriter::json({}).trimmed(), QByteArray("[\n]"));
}

TEST(ExportAmounts, NonFiniteAmountsHaveNoValue)
{
    ResultsTable table;
    table.appendQuote(quote("Odd", "", "", std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), 0.0, "", ""),
                      0.0);
    const QJsonDocument json = QJsonDocument::fromJson(QuoteDataWriter::json(table.snapshot()));
    ASSERT_TRUE(json.isArray());
    const QJsonObject row = json.array().at(0).toObject();
    EXPECT_TRUE(row.value(QStringLiteral("ship")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("insurance")).isNull());
    EXPECT_EQ(row.value(QStringLiteral("additional")).toDouble(-1), 0.0);
    EXPECT_TRUE(QuoteDataWriter::csv(table.snapshot()).contains("\r\nOdd,,,0.00,,,,,,false\r\n"));
}

// A carrier's text that a spreadsheet would run as a formula is written as text: a "'" before
// it, whichever text column it is in; the amounts stay numbers a spreadsheet can add up.
TEST(ExportFormulaSigns, TextsThatStartAFormulaGetAQuoteMarkAndAmountsStayNumbers)
{
    const struct
    {
        const char* text;
        const char* written;
    } cases[] = {
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"+1+1", "'+1+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1:A2)", "'@SUM(A1:A2)"},
        {"\t=1+1", "' =1+1"},
        {"\r=1+1", "' =1+1"},
        {"=1,2", "\"'=1,2\""},
        {"a=b", "a=b"},
        {" =1", " =1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ResultsTable table;
        table.appendQuote(quote(c.text, c.text, c.text, 5.0, 0.25, 0.0, "", ""), 1.5);
        const QByteArray csv = QuoteDataWriter::csv(table.snapshot());
        const QByteArray row = csv.mid(csv.indexOf("\r\n") + 2);
        const QByteArray text(c.written);
        EXPECT_EQ(
            row.toStdString(),
            (text + ',' + text + ',' + text + ",1.50,0.25,5.00,6.75,,,false\r\n").toStdString());
    }
}

// A carrier's CR, LF, ESC or tab must neither steer a terminal nor split a line: every text
// output shows a blank in its place, while JSON keeps the character, escaped.
TEST(ExportControlCharacters, AreBlanksInTextOutputsAndEscapedInJson)
{
    ResultsTable table;
    table.appendQuote(quote("Evil\r\nService", "\x1b[31m2 Days", "a\tb", 1.0, 0.0, 0.0,
                            "http://127.0.0.1/d", "http://127.0.0.1/q"),
                      0.0);
    const std::vector<ResultRow> rows = table.snapshot();
    const QString plain = PlainTextTable::table(rows, QStringLiteral("\n"));
    EXPECT_EQ(plain.count(QLatin1Char('\n')), 2) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("Evil  Service"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral(" [31m2 Days")));
    EXPECT_TRUE(plain.contains(QStringLiteral("a b")));

    const QByteArray csv = QuoteDataWriter::csv(rows);
    EXPECT_EQ(csv.count("\r\n"), 2) << csv.toStdString();
    EXPECT_TRUE(csv.contains("\r\nEvil  Service, [31m2 Days,a b,")) << csv.toStdString();

    for (const QByteArray& text : {plain.toUtf8(), csv}) {
        EXPECT_FALSE(text.contains('\x1b'));
        EXPECT_FALSE(text.contains('\t'));
    }

    const QJsonObject json =
        QJsonDocument::fromJson(QuoteDataWriter::json(rows)).array().at(0).toObject();
    EXPECT_EQ(json.value(QStringLiteral("service")).toString(), QStringLiteral("Evil\r\nService"));
    EXPECT_EQ(json.value(QStringLiteral("time")).toString(), QStringLiteral("\x1b[31m2 Days"));
}

} // namespace
