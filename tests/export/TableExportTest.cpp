// "Copy &Table": the clipboard description byte for byte, the row selection, the custom texts
// and both text forms.
#include "export/TableExport.h"
#include "export/CopySummary.h"
#include "tests/export/ExportRows.h"

#include <gtest/gtest.h>

namespace {

// Every row's first cell opens with a line break after "<td>", so the service text starts on its
// own line.
const QByteArray kTitleRow = "<tr><td>\r\nShipping Company & Service</td>\r\n<td>Time</td>\r\n"
                             "<td>Additional Services</td>\r\n<td>Add'l</td>\r\n<td>Ins.</td>\r\n"
                             "<td>Ship</td>\r\n<td>Total</td>\r\n</tr>\r\n";

// Money cells are padded to seven characters, so 0.00 and 9.45 both end with three blanks; the
// Additional Services cell stays empty.
QByteArray htmlRow(const QByteArray& service, const QByteArray& time, const QByteArray& ship)
{
    return "<tr><td>\r\n" + service + "</td>\r\n<td>" + time +
           "</td>\r\n<td></td>\r\n<td>0.00   </td>\r\n<td>0.00   </td>\r\n<td>" + ship +
           "</td>\r\n<td>" + ship + "</td>\r\n</tr>\r\n";
}

QByteArray textRow(const char* service, const char* time, const char* ship)
{
    // The text columns are 28, 15 and 25 wide, then 8 for each money column: 100 characters plus
    // the CRLF.
    return QByteArray(service).leftJustified(28) + QByteArray(time).leftJustified(15) +
           QByteArray(25, ' ') + "0.00    0.00    " + QByteArray(ship).leftJustified(8) +
           QByteArray(ship).leftJustified(8) + "\r\n";
}

// The title line uses the same widths as textRow, so titles and values line up.
const QByteArray kTitleText = "Shipping Company & Service  Time           Additional Services     "
                              " Add'l   Ins.    Ship    Total   \r\n";

TEST(TableExport, OneQuoteRowWithLinksIsTheDescriptionByteForByte)
{
    const ClipboardExport copy =
        TableExport::build(exportSource({quoteRow("Posterna Priority Mail", "2 Days", 9.45,
                                                  "http://rates.example/d?s=PM&w=35")}),
                           false);
    // The href keeps its "&" raw, and an empty table tag still leaves a blank in "<table >".
    // EndHTML 528 is EndFragment 508 plus 20.
    const QByteArray expected =
        "Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000528\r\nStartFragment:00000111\r\n"
        "EndFragment:00000508\r\n<html><body>\r\n<!--StartFragment -->\r\n\r\n<table >\r\n" +
        kTitleRow +
        htmlRow("<a href='http://rates.example/d?s=PM&w=35'>Posterna Priority Mail</a>", "2 Days",
                "9.45   ") +
        "</table>\r\n\r\n<!--EndFragment-->\r\n";
    EXPECT_EQ(copy.description.toStdString(), expected.toStdString());
    EXPECT_TRUE(offsetsPointAtTheirLines(copy.description, "<!--EndFragment-->\r\n"));
    // htmlDocument is the description from byte 97 on, so it starts at "<html><body>".
    EXPECT_EQ(copy.htmlDocument(), expected.mid(97));
    ASSERT_TRUE(copy.text);
    EXPECT_EQ(copy.text->toStdString(),
              ("\r\n" + kTitleText + textRow("Posterna Priority Mail", "2 Days", "9.45") + "\r\n")
                  .toStdString());
}

TEST(TableExport, NoQuoteRowsStillCopiesTheTitleRow)
{
    const ClipboardExport copy = TableExport::build(exportSource(), true);
    // The fragment is 12 bytes of table opening, 157 of title row and 12 of table closing, so
    // EndFragment is 134 + 181 = 315.
    const QByteArray fragment = "\r\n<table >\r\n" + kTitleRow + "</table>\r\n\r\n";
    EXPECT_EQ(copy.description.toStdString(),
              ("Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000335\r\nStartFragment:00000111"
               "\r\nEndFragment:00000315\r\n<html><body>\r\n<!--StartFragment -->\r\n" +
               fragment + "<!--EndFragment-->\r\n")
                  .toStdString());
    ASSERT_TRUE(copy.text);
    EXPECT_EQ(copy.text->toStdString(), fragment.toStdString());
}

// Five rows with rows 2 and 4 selected; links off, so the service cells are bare.
TEST(TableExport, SelectedRowsFollowTheTitleRowInBothForms)
{
    std::vector<ResultRow> rows;
    for (const char* service : {"One", "Two", "Three", "Four", "Five"})
        rows.push_back(quoteRow(service, "1 Day", 5.0, "http://rates.example/d"));
    rows[1].selected = true;
    rows[3].selected = true;
    ExportSource source = exportSource(rows);
    source.settings.linkInTables = false;
    source.settings.tableTag = QStringLiteral("border='1'");

    const ClipboardExport html = TableExport::build(source, true);
    const QByteArray fragment = "\r\n<table border='1'>\r\n" + kTitleRow +
                                htmlRow("Two", "1 Day", "5.00   ") +
                                htmlRow("Four", "1 Day", "5.00   ") + "</table>\r\n\r\n";
    EXPECT_EQ(fragmentOf(html.description).toStdString(), fragment.toStdString());
    EXPECT_TRUE(offsetsPointAtTheirLines(html.description, "<!--EndFragment-->\r\n"));
    EXPECT_EQ(*html.text, fragment);

    const ClipboardExport text = TableExport::build(source, false);
    // The description is the same whichever text form is asked for.
    EXPECT_EQ(text.description, html.description);
    // Ship 5.0 is shown as "5.00" in both forms.
    EXPECT_EQ(text.text->toStdString(), ("\r\n" + kTitleText + textRow("Two", "1 Day", "5.00") +
                                         textRow("Four", "1 Day", "5.00") + "\r\n")
                                            .toStdString());
}

TEST(TableExport, CustomTextsKeepTheirTagsInHtmlAndLoseThemInText)
{
    ExportSource source = exportSource();
    source.settings.beforeTable = QStringLiteral("<b>Rates to [To Zip/PC]</b>\r\n<i>today</i>");
    source.settings.afterTable = QStringLiteral("<p>[To Country] and [To Country]</p>");

    const ClipboardExport html = TableExport::build(source, true);
    // In HTML the before text keeps its tags, with its special values expanded, and the table
    // follows on the next line.
    EXPECT_TRUE(html.text->startsWith("<b>Rates to 90210</b>\r\n<i>today</i>\r\n<table >\r\n"))
        << html.text->toStdString();
    EXPECT_TRUE(html.text->endsWith("</table>\r\n<p>USA and USA</p>\r\n"))
        << html.text->toStdString();
    EXPECT_EQ(*html.text, fragmentOf(html.description));

    const ClipboardExport text = TableExport::build(source, false);
    EXPECT_EQ(text.text->toStdString(),
              ("Rates to 90210\r\ntoday\r\n" + kTitleText + "USA and USA\r\n").toStdString());
}

// A buffer of 512 bytes a row would cut such a table mid-tag; nothing may be dropped.
TEST(TableExport, LongLinksAndManyRowsAreCopiedWhole)
{
    const std::string link = "http://rates.example/" + std::string(490, 'x');
    std::vector<ResultRow> rows(300,
                                quoteRow("Posterna Priority Mail", "2 Days", 9.45, link.c_str()));
    // The last row gets its own name, and its link still counts among the 300 anchors.
    rows.back() = quoteRow("Last", "2 Days", 9.45, link.c_str());
    const ClipboardExport copy = TableExport::build(exportSource(rows), true);
    // 300 rows of more than 512 bytes each must give more than 300 * 512 bytes, with room for the
    // header.
    EXPECT_GT(copy.description.size(), 300 * 512 + 64);
    EXPECT_EQ(copy.description.count(QByteArray::fromStdString("<a href='" + link + "'>")), 300);
    EXPECT_TRUE(copy.text->endsWith("</table>\r\n\r\n"));
    EXPECT_TRUE(offsetsPointAtTheirLines(copy.description, "<!--EndFragment-->\r\n"));
}

} // namespace

namespace {

// What the status line says after a copy: how many rows it took and whether they were a
// selection, in words that fit the kind of copy.
TEST(CopySummary, SaysHowManyRowsOfHowManyAndWhetherSelected)
{
    std::vector<ResultRow> rows;
    for (int i = 0; i < 11; ++i)
        rows.push_back(quoteRow("Service", "1 Day", 1.0 + i, "http://r.example/d"));
    // With nothing selected, the summary counts all rows.
    EXPECT_EQ(CopySummary::of(CopySummary::Kind::Table, rows),
              QStringLiteral("Copied all 11 rows"));
    rows[3].selected = true;
    EXPECT_EQ(CopySummary::of(CopySummary::Kind::Table, rows),
              QStringLiteral("Copied 1 selected row of 11"));
    rows[5].selected = true;
    EXPECT_EQ(CopySummary::of(CopySummary::Kind::Links, rows),
              QStringLiteral("Copied the links of 2 selected rows of 11"));
    // A single row is phrased as "the one service" in the script summary.
    EXPECT_EQ(CopySummary::of(CopySummary::Kind::Script, {rows[0]}),
              QStringLiteral("Copied the web-shop script with the one service"));
    // An empty row list gives a summary mentioning no quotes rather than a count.
    EXPECT_TRUE(
        CopySummary::of(CopySummary::Kind::Table, {}).contains(QStringLiteral("no quotes")));
}

} // namespace
