// "Copy L&inks" and "Copy &Script": their descriptions byte for byte, the text blocks, and the
// calculator address the web-shop form completes.
#include "export/LinksExport.h"
#include "export/ScriptExport.h"
#include "export/ScriptLink.h"
#include "export/TableExport.h"
#include "tests/export/ExportRows.h"

#include <gtest/gtest.h>

namespace {

// Only the links description closes its body and html tags in the end line; the table and script
// descriptions end with the bare "<!--EndFragment-->\r\n".
const QByteArray kClosingEndLine = "<!--EndFragment--></body></html>\r\n";

std::vector<ResultRow> threeRows()
{
    // Each row has both a detail link, which the links use, and a query link, which the script
    // uses after ScriptLink moves the destination code's parameter.
    return {
        quoteRow("Posterna Priority Mail", "2 Days", 9.45, "http://rates.example/d?s=PM",
                 "http://rates.example/q?M=PM&OZ=10001&DZ=90210"),
        quoteRow("Posterna Express Mail", "1 Day", 24.10, "http://rates.example/d?s=EM",
                 "http://rates.example/q?M=EM&OZ=10001&DZ=90210"),
        quoteRow("Parcelon Ground", "5 Days", 11.02, "http://rates.example/d?s=GND",
                 "http://rates.example/q?M=GND&DZ=90210&W=35"),
    };
}

TEST(LinksExport, AnchorsAndLinesForEveryQuoteRow)
{
    // The bool picks only the form of the text; the description holds the anchors either way.
    const ClipboardExport copy = LinksExport::build(exportSource(threeRows()), false);
    const QByteArray fragment =
        "<a href='http://rates.example/d?s=PM'>Posterna Priority Mail</a>\r\n"
        "<a href='http://rates.example/d?s=EM'>Posterna Express Mail</a>\r\n"
        "<a href='http://rates.example/d?s=GND'>Parcelon Ground</a>\r\n";
    // The fragment starts at 134 (111 plus the 23-byte start comment) and its three anchor lines
    // are 66, 65 and 60 bytes, so EndFragment is 325; the 34-byte closing line then makes EndHTML
    // 359.
    EXPECT_EQ(copy.description.toStdString(),
              ("Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000359\r\nStartFragment:00000111"
               "\r\nEndFragment:00000325\r\n<html><body>\r\n<!--StartFragment -->\r\n" +
               fragment + kClosingEndLine)
                  .toStdString());
    EXPECT_TRUE(offsetsPointAtTheirLines(copy.description, kClosingEndLine));
    ASSERT_TRUE(copy.text);
    // The plain text is "name - link" per row, with no HTML.
    EXPECT_EQ(copy.text->toStdString(), "Posterna Priority Mail - http://rates.example/d?s=PM\r\n"
                                        "Posterna Express Mail - http://rates.example/d?s=EM\r\n"
                                        "Parcelon Ground - http://rates.example/d?s=GND\r\n");
    // With the HTML form the text is the fragment itself, without the comment markers.
    EXPECT_EQ(LinksExport::build(exportSource(threeRows()), true).text, fragment);

    std::vector<ResultRow> rows = threeRows();
    rows[2].selected = true;
    // Once any row is selected, only selected rows are exported.
    EXPECT_EQ(LinksExport::build(exportSource(rows), false).text,
              QByteArray("Parcelon Ground - http://rates.example/d?s=GND\r\n"));
}

TEST(LinksExport, NoRowsGiveOnlyTheDescription)
{
    const ClipboardExport copy = LinksExport::build(exportSource(), false);
    // An empty fragment puts EndFragment right after the start comment at 134, and EndHTML 34
    // bytes later at 168.
    EXPECT_EQ(copy.description.toStdString(),
              "Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000168\r\nStartFragment:00000111\r\n"
              "EndFragment:00000134\r\n<html><body>\r\n<!--StartFragment -->\r\n"
              "<!--EndFragment--></body></html>\r\n");
    // No rows gives no plain text at all, while the HTML form gives an empty text.
    EXPECT_FALSE(copy.text);
    EXPECT_EQ(LinksExport::build(exportSource(), true).text, QByteArray());
    // A row without its record has no page to link to.
    ResultRow orphan;
    orphan.cells[0] = QStringLiteral("Orphan");
    // A default row, holding only a cell text, yields the same description as no rows: it gets no
    // anchor.
    EXPECT_EQ(LinksExport::build(exportSource({orphan}), false).description, copy.description);
}

TEST(ScriptExport, FormWithThreeOptionsIsTheDescriptionByteForByte)
{
    const ClipboardExport copy = ScriptExport::build(exportSource(threeRows()));
    // Each option value is the row's query link with the destination parameter moved to the end
    // and emptied, so the form can append the typed code; "M=GND&DZ=90210&W=35" becomes
    // "M=GND&W=35&DZ=". The web host appears in the opening and closing comments.
    const QByteArray fragment =
        "<!-- Begin Quotera Script www.kelvane.example -->\r\n"
        "<form name='shiprate' method='post' action=''><font face='Arial, Helvetica, sans-serif' "
        "size='2'> Service:<select name='choices'>"
        "<option value='http://rates.example/q?M=PM&OZ=10001&DZ='>Posterna Priority Mail"
        "</option>\r\n"
        "<option value='http://rates.example/q?M=EM&OZ=10001&DZ='>Posterna Express Mail"
        "</option>\r\n"
        "<option value='http://rates.example/q?M=GND&W=35&DZ='>Parcelon Ground</option>\r\n"
        "</select> Zip Code:<input type='text' name='ozip' size='8'> <input type='button' "
        "value='Estimate Shipping' onClick='javascript:window.open(this.form.choices.value+"
        "this.form.ozip.value,\"Quote\",\"width=800,height=700,resizable,scrollbars\")'>"
        "</font></form><!-- End Quotera Script www.kelvane.example -->\r\n";
    // EndHTML 894 is EndFragment 874 plus the 20 bytes of "<!--EndFragment-->\r\n".
    EXPECT_EQ(copy.description.toStdString(),
              ("Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000894\r\nStartFragment:00000111"
               "\r\nEndFragment:00000874\r\n<html><body>\r\n<!--StartFragment -->\r\n" +
               fragment + "<!--EndFragment-->\r\n")
                  .toStdString());
    EXPECT_TRUE(offsetsPointAtTheirLines(copy.description, "<!--EndFragment-->\r\n"));
    EXPECT_EQ(copy.text, fragment);

    // No rows: a form with an empty list.
    const ClipboardExport empty = ScriptExport::build(exportSource());
    // With no rows the form is still built, with an empty select.
    EXPECT_TRUE(empty.text->contains("<select name='choices'></select> Zip Code:"));
    EXPECT_TRUE(offsetsPointAtTheirLines(empty.description, "<!--EndFragment-->\r\n"));
}

TEST(ScriptExport, OnlyForUsaAtBothEnds)
{
    const struct
    {
        const char* from;
        const char* to;
        bool available;
    } cases[] = {
        {"USA", "USA", true},  {"USA", "Canada", false}, {"Canada", "USA", false},
        {"usa", "USA", false}, {"USA", "USA ", false},   {"", "USA", false},
    };
    for (const auto& c : cases) {
        RateQuery query;
        query.fromCountry = c.from;
        query.toCountry = c.to;
        EXPECT_EQ(ScriptExport::isAvailable(query), c.available) << c.from << " to " << c.to;
    }
    EXPECT_EQ(ScriptExport::kUsaOnlyMessage,
              QStringLiteral("This feature only works when the origin and destination are both "
                             "USA."));
}

// A module may hand back anything as a link: only an http or https address goes out; the row
// stays, without a link.
TEST(ExportedLinks, OnlyWebAddressesGoOutAndTheirRowsStay)
{
    // Each is refused for a different reason: a script or data scheme, a file scheme, no scheme,
    // an empty host, or no text.
    const char* const refused[] = {
        "javascript:alert(document.cookie)",
        "JavaScript:alert(1)",
        "data:text/html,<script>alert(1)</script>",
        "file:///etc/passwd",
        "vbscript:msgbox(1)",
        "//r.example/d",
        "http:///d",
        "",
    };
    for (const char* link : refused) {
        // The refused link is both the detail and the query link of the first row, so all three
        // exports meet it.
        const std::vector<ResultRow> rows = {
            quoteRow("Posterna Priority Mail", "2 Days", 9.45, link, link),
            quoteRow("Parcelon Ground", "5 Days", 11.02, "https://r.example/d?s=GND",
                     "https://r.example/q?M=GND&DZ=90210"),
        };
        const ExportSource source = exportSource(rows);
        const QByteArray html = *LinksExport::build(source, true).text;
        // The refused row keeps its name with no anchor, and the good row after it is unaffected.
        EXPECT_EQ(html, QByteArray("Posterna Priority Mail\r\n"
                                   "<a href='https://r.example/d?s=GND'>Parcelon Ground</a>\r\n"))
            << link;
        // In the plain list a row without a link is its name alone, with no " - ".
        EXPECT_EQ(*LinksExport::build(source, false).text,
                  QByteArray("Posterna Priority Mail\r\n"
                             "Parcelon Ground - https://r.example/d?s=GND\r\n"))
            << link;
        const QByteArray script = *ScriptExport::build(source).text;
        // In the script the refused row becomes an option with an empty value.
        EXPECT_TRUE(script.contains("<option value=''>Posterna Priority Mail</option>")) << link;
        EXPECT_TRUE(script.contains(
            "<option value='https://r.example/q?M=GND&DZ='>Parcelon Ground</option>"));
        ExportSource withLinks = source;
        withLinks.settings.linkInTables = true;
        const QByteArray table = *TableExport::build(withLinks, true).text;
        // Tables need links switched on for the refused row to be tested there; its service cell
        // then holds only the name.
        EXPECT_TRUE(table.contains("<tr><td>\r\nPosterna Priority Mail</td>")) << link;
        EXPECT_TRUE(table.contains("<a href='https://r.example/d?s=GND'>Parcelon Ground</a>"));
        // Whatever the refused link was, none of the three HTML texts may carry it or a raw script
        // tag.
        for (const QByteArray& text : {html, script, table}) {
            EXPECT_FALSE(text.contains("javascript:alert")) << link;
            EXPECT_FALSE(text.contains("<script>")) << link;
        }
    }
}

// A link a browser would open once it has percent-encoded it is kept, encoded, in every export;
// nothing in it can end the attribute or open a tag.
TEST(ExportedLinks, CharactersAUrlMayNotHoldArePercentEncodedAndTheLinkKept)
{
    const char* const link = "http://r.example/d?OState=IL+>&a=<script>'x' \"y\"";
    // "<", ">", the blank and the double quote are percent-encoded (%3C, %3E, %20, %22), while "+"
    // and the single quote stay as they are.
    const QByteArray encoded = "http://r.example/d?OState=IL+%3E&a=%3Cscript%3E'x'%20%22y%22";
    ExportSource source = exportSource({quoteRow("Posterna Priority Mail", "2 Days", 9.45, link,
                                                 "http://r.example/q?M=PM&X=<b>&DZ=90210")});
    source.settings.linkInTables = true;
    // Inside a single-quoted attribute the single quote still has to become &#39; to keep the
    // attribute closed.
    const QByteArray attribute = QByteArray(encoded).replace("'", "&#39;");
    EXPECT_EQ(*LinksExport::build(source, true).text,
              "<a href='" + attribute + "'>Posterna Priority Mail</a>\r\n");
    EXPECT_EQ(*LinksExport::build(source, false).text,
              "Posterna Priority Mail - " + encoded + "\r\n");
    EXPECT_TRUE(TableExport::build(source, true).text->contains("<a href='" + attribute + "'>"));
    // The query link is encoded the same way, and its "DZ" parameter is then moved and emptied as
    // in any script option.
    EXPECT_TRUE(ScriptExport::build(source).text->contains(
        "<option value='http://r.example/q?M=PM&X=%3Cb%3E&DZ='>"));
    for (const QByteArray& text :
         {*LinksExport::build(source, true).text, *TableExport::build(source, true).text,
          *ScriptExport::build(source).text}) {
        EXPECT_FALSE(text.contains("<script>"));
        // This loop checks the HTML texts only; the plain list keeps 'x' raw, since it is not
        // HTML.
        EXPECT_FALSE(text.contains("'x'"));
    }
}

// The web host setting is text, not HTML: it cannot end the script's comments.
TEST(ScriptExport, WebHostIsEscapedInTheComments)
{
    ExportSource source = exportSource(threeRows());
    source.settings.webHost = QStringLiteral("x --><script>alert(1)</script><!--");
    const QByteArray script = *ScriptExport::build(source).text;
    // "-->" and the tag brackets in the host become entities, so the comment cannot be closed
    // early.
    EXPECT_TRUE(script.startsWith("<!-- Begin Quotera Script x --&gt;&lt;script&gt;alert(1)&lt;"
                                  "/script&gt;&lt;!-- -->\r\n"))
        << script.toStdString();
    EXPECT_FALSE(script.contains("<script>"));
    // Two "-->" are left: the one closing the opening comment and the one closing the closing
    // comment.
    EXPECT_EQ(script.count("-->"), 2);
}

// A carrier's line break or escape in a service name must not split or colour the link list.
TEST(LinksExport, ControlCharactersInTheTextListAreBlanks)
{
    const ExportSource source = exportSource({quoteRow(
        "Evil\r\nNext\x1b[31m", "1 Day", 1.0, "http://r.example/d", "http://r.example/q")});
    // The CR and LF become two blanks and ESC one blank; the printable "[31m" after ESC stays.
    EXPECT_EQ(*LinksExport::build(source, false).text,
              QByteArray("Evil  Next [31m - http://r.example/d\r\n"));
}

// As the cases show, a parameter holding the first occurrence of the code after an "&" is moved to
// the end with its value emptied. A code right after "?" or at the very start, a code not in the
// link, an empty code and an empty link all leave the link as it is. A parameter that is already
// last just loses its value.
TEST(ScriptLink, MovesTheFirstPostalCodeParameterToTheEndWithoutItsValue)
{
    const struct
    {
        const char* link;
        const char* postCode;
        const char* expected;
    } cases[] = {
        {"http://r.example/q?M=PM&OZ=10001&DZ=90210", "90210",
         "http://r.example/q?M=PM&OZ=10001&DZ="},
        {"http://r.example/q?DZ=90210&W=35", "90210", "http://r.example/q?DZ=90210&W=35"},
        {"http://r.example/q?a=1&DZ=90210&W=35", "90210", "http://r.example/q?a=1&W=35&DZ="},
        // The code also stands earlier: that occurrence is the one moved.
        {"http://r.example/q?M=PM&OZ=10001&DZ=10001", "10001",
         "http://r.example/q?M=PM&DZ=10001&OZ="},
        {"http://r.example/q?M=PM&OZ=10001", "90210", "http://r.example/q?M=PM&OZ=10001"},
        {"http://r.example/q?M=PM&OZ=10001", "", "http://r.example/q?M=PM&OZ=10001"},
        {"", "90210", ""},
        {"90210&DZ=", "90210", "90210&DZ="},
        {"&DZ=90210", "90210", "&DZ="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptLink(QString::fromUtf8(c.link), QString::fromUtf8(c.postCode)),
                  QString::fromUtf8(c.expected))
            << c.link << " with " << c.postCode;
}

} // namespace
