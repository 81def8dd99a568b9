// What the HTML exports escape in carriers' texts and what they leave alone, and the special
// values of the custom table text.
#include "export/ExportedRows.h"
#include "export/HtmlText.h"
#include "export/LinksExport.h"
#include "export/ScriptExport.h"
#include "export/SpecialValues.h"
#include "export/TableExport.h"
#include "tests/export/ExportRows.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <clocale>
#include <ctime>
#include <string>

namespace {

TEST(HtmlText, EscapesOnlyWhatCouldOpenATagOrEndAnAttribute)
{
    EXPECT_EQ(HtmlText::cell(QStringLiteral("<script>alert('x')</script> & Add'l \"A\"")),
              QStringLiteral("&lt;script&gt;alert('x')&lt;/script&gt; & Add'l \"A\""));
    EXPECT_EQ(HtmlText::attribute(QStringLiteral("http://r.example/d?a=1&b=<2>&c='3'")),
              QStringLiteral("http://r.example/d?a=1&b=<2>&c=&#39;3&#39;"));
}

// A carrier's page could put markup into a transit time or a quote with a quote mark into a
// link; the user's custom texts are HTML and stay raw.
TEST(HtmlText, EveryHtmlExportEscapesCarrierTextsButNotCustomTexts)
{
    ExportSource source =
        exportSource({quoteRow("Posterna <b>Mail</b>", "<script>x()</script>", 1.0,
                               "http://r.example/d?n='x'", "http://r.example/q?n='x'&DZ=90210")});
    source.settings.beforeTable = QStringLiteral("<script>shop()</script>");
    source.settings.tableTag = QStringLiteral("class='rates'");

    const QByteArray table = *TableExport::build(source, true).text;
    EXPECT_TRUE(table.startsWith("<script>shop()</script>\r\n<table class='rates'>"));
    EXPECT_TRUE(table.contains("<a href='http://r.example/d?n=&#39;x&#39;'>Posterna &lt;b&gt;"
                               "Mail&lt;/b&gt;</a>"))
        << table.toStdString();
    EXPECT_TRUE(table.contains("<td>&lt;script&gt;x()&lt;/script&gt;</td>"));
    EXPECT_EQ(table.count("<script>"), 1);

    EXPECT_EQ(LinksExport::build(source, true).text,
              QByteArray("<a href='http://r.example/d?n=&#39;x&#39;'>Posterna &lt;b&gt;Mail&lt;/"
                         "b&gt;</a>\r\n"));
    // The plain list is text, not HTML.
    EXPECT_EQ(LinksExport::build(source, false).text,
              QByteArray("Posterna <b>Mail</b> - http://r.example/d?n='x'\r\n"));
    EXPECT_TRUE(ScriptExport::build(source).text->contains(
        "<option value='http://r.example/q?n=&#39;x&#39;&DZ='>Posterna &lt;b&gt;Mail&lt;/b&gt;"
        "</option>"));
}

RateQuery parcel()
{
    RateQuery query;
    query.fromPostCode = "10001";
    query.fromCountry = "USA";
    query.toPostCode = "K1A 0B1";
    query.toCountry = "Canada";
    query.weight = 994; // 2 lb 3 oz
    query.length = 254; // 10 in
    query.height = 159; // 6.26 in
    query.width = 101;  // 3.98 in
    query.declaredValue = 12.5;
    return query;
}

TEST(SpecialValues, EveryNameInImperialAndMetricUnits)
{
    const QString text = QStringLiteral(
        "[From Zip/PC] [From Country] [To Zip/PC] [To Country] [Width] [Height] [Length] "
        "[Value] [Weight] [To Country]");
    EXPECT_EQ(ExpandSpecialValues(text, true, parcel(), false, 0),
              QStringLiteral("10001 USA K1A 0B1 Canada 4.0 6.3 10.0 12.50 2.2 Canada\r\n"));
    EXPECT_EQ(ExpandSpecialValues(text, true, parcel(), true, 0),
              QStringLiteral("10001 USA K1A 0B1 Canada 10.0 15.0 25.0 12.50 1.0 Canada\r\n"));
    EXPECT_EQ(ExpandSpecialValues(QString(), false, parcel(), false, 0), QStringLiteral("\r\n"));
    // Names are exact: no other case, no partial name.
    EXPECT_EQ(ExpandSpecialValues(QStringLiteral("[to country] [Value"), true, parcel(), false, 0),
              QStringLiteral("[to country] [Value\r\n"));
}

// Form texts are the user's typing, not HTML: in the HTML table they are escaped as cell texts
// are, while the custom text around them stays HTML.
TEST(SpecialValues, ValuesExpandedIntoHtmlAreEscapedLikeCellTexts)
{
    RateQuery query = parcel();
    query.toPostCode = "<script>alert('x')</script>";
    query.toCountry = "A&B <i>";
    const QString html = QStringLiteral("<b>[To Zip/PC]</b> [To Country]");
    EXPECT_EQ(ExpandSpecialValues(html, true, query, false, 0),
              QStringLiteral("<b>&lt;script&gt;alert('x')&lt;/script&gt;</b> A&B &lt;i&gt;\r\n"));

    ExportSource source = exportSource();
    source.query = query;
    source.settings.beforeTable = html;
    const QByteArray table = *TableExport::build(source, true).text;
    EXPECT_FALSE(table.contains("<script>")) << table.toStdString();
    EXPECT_TRUE(table.startsWith("<b>&lt;script&gt;"));
}

// Numbers for people use "." whatever the environment's locale: a shop page in a comma-decimal
// locale must still read "12.50".
TEST(SpecialValues, NumbersUseAFullStopUnderACommaDecimalLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP()
            << "the locale de_DE.UTF-8 is not installed (scripts/install-deps.sh makes it)";
    const QString text = QStringLiteral("[Width] [Height] [Length] [Value] [Weight]");
    const QString imperial = ExpandSpecialValues(text, true, parcel(), false, 0);
    const QString metric = ExpandSpecialValues(text, true, parcel(), true, 0);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(imperial, QStringLiteral("4.0 6.3 10.0 12.50 2.2\r\n"));
    EXPECT_EQ(metric, QStringLiteral("10.0 15.0 25.0 12.50 1.0\r\n"));
}

// Local time in a fixed zone and the C locale's date form, as long as it lives.
class FixedZone
{
public:
    explicit FixedZone(const char* zone)
        : m_zone(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ")),
          m_locale(std::setlocale(LC_TIME, nullptr))
    {
        qputenv("TZ", zone);
        tzset();
        std::setlocale(LC_TIME, "C");
    }
    ~FixedZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
        std::setlocale(LC_TIME, m_locale.c_str());
    }
    FixedZone(const FixedZone&) = delete;
    FixedZone& operator=(const FixedZone&) = delete;

private:
    QByteArray m_zone;
    bool m_hadZone;
    std::string m_locale;
};

TEST(SpecialValues, DateIsTheLocalDateAndTimeAndTheCreditAText)
{
    const struct
    {
        const char* zone;
        const char* expanded;
    } cases[] = {
        {"UTC0", "Sun Jun 21 00:00:00 2026|Rates compared with Quotera\r\n"},
        {"EST5", "Sat Jun 20 19:00:00 2026|Rates compared with Quotera\r\n"},
    };
    for (const auto& c : cases) {
        const FixedZone zone(c.zone);
        EXPECT_EQ(ExpandSpecialValues(QStringLiteral("[Date]|[Quotera]"), true, parcel(), false,
                                      1782000000)
                      .toStdString(),
                  c.expanded)
            << c.zone;
    }
}

TEST(SpecialValues, TagsAreRemovedLineByLineOnlyWhenAsked)
{
    const struct
    {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"<b>[To Country]</b> <b>bold</b>", "Canada bold\r\n"},
        {"<a href='x'>one</a>\r\n<br>two<br>", "one\r\ntwo\r\n"},
        // No ">" on the line of the "<": not a tag.
        {"a < b\r\nc > d", "a < b\r\nc > d\r\n"},
        // The shortest stretch from the first "<": "<<b>".
        {"<<b>>", ">\r\n"},
        {"x <> y", "x  y\r\n"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ExpandSpecialValues(text, false, parcel(), false, 0),
                  QString::fromUtf8(c.stripped))
            << c.text;
        EXPECT_TRUE(ExpandSpecialValues(text, true, parcel(), false, 0).startsWith(text.left(2)));
    }
}

TEST(ExportedRows, SelectedRowsOrAllOfThem)
{
    std::vector<ResultRow> rows(4);
    EXPECT_EQ(exportedRows(rows), (std::vector<int>{0, 1, 2, 3}));
    rows[1].selected = true;
    rows[3].selected = true;
    EXPECT_EQ(exportedRows(rows), (std::vector<int>{1, 3}));
    EXPECT_TRUE(exportedRows({}).empty());
}

} // namespace
