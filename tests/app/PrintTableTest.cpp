// "&Print" and "&Label": the printed rate table, drawn on a PDF printer and read back with the
// PDF tools (what is on the page, where, in which order and in which weights), the print dialog
// the button opens, and the label notice.
#include "app/RateTablePrinter.h"
#include "query/ResultRow.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPointsPerUnit = 72.0 / RateTablePrinter::kUnitsPerInch;

const RateTablePrinter::Heading kHeading{
    QStringLiteral("Parcel: 10001 USA to 90210 USA, 2.2 lb, 10.0 x 4.0 x 6.0 in, value 100.00"),
    QStringLiteral("Quotes of 13 December 2026 10:15")};

// The lines above the table on page `page` of `count`, as pdftotext simplifies them.
QStringList headingLines(int page, int count)
{
    return {QStringLiteral("%1 Page %2 of %3").arg(RateTablePrinter::kTitle).arg(page).arg(count),
            kHeading.parcel, kHeading.quotedAt};
}

std::vector<ResultRow> quoteRows(int count)
{
    std::vector<ResultRow> rows;
    for (int index = 1; index <= count; ++index) {
        RateQuery record;
        SetQuoteText(record.quote.serviceName, "Service" + std::to_string(index));
        SetQuoteText(record.quote.transitTime, std::to_string(index) + "days");
        record.quote.insuranceCost = index;
        record.quote.shipCost = 10.0 * index;
        rows.push_back(ResultRow::fromQuote(record, 0.0));
    }
    return rows;
}

// One word on the page, in points from the paper's top-left corner.
struct Word
{
    QString text;
    double x = 0;
    double y = 0;
    double right = 0;
};

class PrintedPage : public ::testing::Test
{
protected:
    // Prints rows to a PDF; false when the PDF could not be made.
    void print(const std::vector<ResultRow>& rows,
               const QFont& face = RateTablePrinter::defaultFace())
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        printer.setPageSize(QPageSize(QPageSize::Letter));
        m_origin = printer.pageLayout().paintRectPoints().topLeft();
        QPainter painter(&printer);
        ASSERT_TRUE(painter.isActive());
        RateTablePrinter::drawPages(painter, rows, kHeading, face);
    }

    QString pdf() const { return m_folder.filePath(QStringLiteral("table.pdf")); }

    static QString tool(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Each page's non-empty lines as pdftotext lays them out, blanks simplified.
    std::vector<QStringList> pages() const
    {
        const QString text = tool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
        std::vector<QStringList> found;
        // pdftotext ends each page with a form feed.
        QStringList pageTexts = text.split(u'\f');
        pageTexts.removeLast();
        for (const QString& page : pageTexts) {
            QStringList lines;
            for (const QString& line : page.split(u'\n')) {
                if (!line.simplified().isEmpty())
                    lines << line.simplified();
            }
            found.push_back(lines);
        }
        return found;
    }

    // The lines of the one page there must be.
    QStringList layoutLines() const
    {
        const std::vector<QStringList> all = pages();
        EXPECT_EQ(all.size(), 1u) << "pages";
        return all.empty() ? QStringList() : all.front();
    }

    std::vector<Word> words() const
    {
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
        std::vector<Word> found;
        const QString html = tool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), pdf(), QStringLiteral("-")});
        for (auto match = word.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch one = match.next();
            QString text = one.captured(4);
            text.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            found.push_back({text, one.captured(1).toDouble() - m_origin.x(),
                             one.captured(2).toDouble() - m_origin.y(),
                             one.captured(3).toDouble() - m_origin.x()});
        }
        return found;
    }

    Word find(const QString& text) const
    {
        for (const Word& word : words())
            if (word.text == text)
                return word;
        ADD_FAILURE() << "not on the page: " << text.toStdString();
        return {};
    }

    QTemporaryDir m_folder;
    QPointF m_origin;
};

// The title row of the page with the table's own title texts, as pdftotext simplifies it.
const QString kTitleRow =
    QStringLiteral("Shipping Company & Service Time Additional Services Add'l Ins. Ship Total");

struct Selection
{
    const char* name;
    std::vector<int> selected; // quote rows, from 0
    std::vector<int> printed;
};

class PrintedSelection : public PrintedPage, public ::testing::WithParamInterface<Selection>
{
};

TEST_P(PrintedSelection, TitleColumnTitlesAndTheExportedRowsInOrderOnOnePage)
{
    std::vector<ResultRow> rows = quoteRows(5);
    for (const int row : GetParam().selected)
        rows[static_cast<std::size_t>(row)].selected = true;
    print(rows);

    QStringList expected = headingLines(1, 1) << kTitleRow;
    for (const int row : GetParam().printed)
        expected << QStringLiteral("Service%1 %1days 0.00 %1.00 %2.00 %3.00")
                        .arg(row + 1)
                        .arg(10 * (row + 1))
                        .arg(11 * (row + 1));
    EXPECT_EQ(layoutLines(), expected);
}

INSTANTIATE_TEST_SUITE_P(RowSelection, PrintedSelection,
                         ::testing::Values(Selection{"NoneSelectedPrintsAll", {}, {0, 1, 2, 3, 4}},
                                           Selection{"Rows3And5OnConsecutiveLines", {2, 4}, {2, 4}},
                                           Selection{"OneSelected", {0}, {0}}),
                         [](const ::testing::TestParamInfo<Selection>& info) {
                             return info.param.name;
                         });

TEST_F(PrintedPage, NoQuoteRowsLeavesTheTitleAndTheColumnTitles)
{
    print({});
    EXPECT_EQ(layoutLines(), headingLines(1, 1) << kTitleRow);
}

TEST_F(PrintedPage, TextsStandAtTheirPositionsInThousandthsOfAnInch)
{
    print(quoteRows(3));
    const auto expectAt = [this](const QString& text, int x, double y) {
        const Word word = find(text);
        EXPECT_NEAR(word.x, x * kPointsPerUnit, 1.0) << text.toStdString();
        EXPECT_NEAR(word.y, y, 1.5) << text.toStdString();
    };
    expectAt(QStringLiteral("Quotera"), RateTablePrinter::kTitleX,
             RateTablePrinter::kTitleY * kPointsPerUnit);
    expectAt(QStringLiteral("Parcel:"), RateTablePrinter::kTitleX,
             RateTablePrinter::kParcelY * kPointsPerUnit);
    const double titleRowY = RateTablePrinter::kFirstRowY * kPointsPerUnit;
    const QStringList firstWords{QStringLiteral("Shipping"), QStringLiteral("Time"),
                                 QStringLiteral("Additional")};
    for (int column = 0; column < firstWords.size(); ++column)
        expectAt(firstWords[column], RateTablePrinter::kColumnX[column], titleRowY);
    // Amounts and their titles end at the same place, right-aligned in their columns.
    const auto expectEndingAt = [this](const QString& text, int column, double y) {
        const Word word = find(text);
        EXPECT_NEAR(word.right,
                    (RateTablePrinter::kColumnX[column] + RateTablePrinter::kAmountWidth) *
                        kPointsPerUnit,
                    1.0)
            << text.toStdString();
        EXPECT_NEAR(word.y, y, 1.5) << text.toStdString();
    };
    expectEndingAt(QStringLiteral("Total"), 6, titleRowY);
    expectEndingAt(QStringLiteral("Ins."), 4, titleRowY);

    // One line step, the bold font's cell height: a little more than the 0.138 inch em.
    const double step = find(QStringLiteral("Service1")).y - titleRowY;
    EXPECT_GT(step, 0.138 * 72 * 1.05);
    EXPECT_LT(step, 0.138 * 72 * 1.30);
    expectAt(QStringLiteral("Service2"), RateTablePrinter::kColumnX[0], titleRowY + 2 * step);
    expectAt(QStringLiteral("3days"), RateTablePrinter::kColumnX[1], titleRowY + 3 * step);
    expectEndingAt(QStringLiteral("33.00"), 6, titleRowY + 3 * step);
    expectEndingAt(QStringLiteral("30.00"), 5, titleRowY + 3 * step);
    // The page's number stands at the title's height, at the right.
    EXPECT_NEAR(find(QStringLiteral("Page")).y, RateTablePrinter::kTitleY * kPointsPerUnit, 1.5);
    EXPECT_GT(find(QStringLiteral("Page")).x, RateTablePrinter::kColumnX[5] * kPointsPerUnit);
}

TEST_F(PrintedPage, TitleRowIsBoldAndQuoteRowsNormal)
{
    print(quoteRows(1));
    QStringList faces;
    const QStringList lines =
        tool(QStringLiteral("pdffonts"), {pdf()}).split(u'\n', Qt::SkipEmptyParts);
    // Two heading lines, then one font a line, its name first (after a subset tag).
    for (const QString& line : lines.mid(2))
        faces << line.section(u' ', 0, 0).section(u'+', -1);
    ASSERT_EQ(faces.size(), 2) << faces.join(u',').toStdString();
    faces.sort();
    EXPECT_TRUE(faces[0].contains(QStringLiteral("Sans")) && !faces[0].contains(u'-'))
        << faces[0].toStdString();
    EXPECT_TRUE(faces[1].endsWith(QStringLiteral("-Bold"))) << faces[1].toStdString();
}

// Whatever face the printer gets, no cell runs into the next column: here one far wider than
// the layout was made for, with texts that are long in every column.
TEST_F(PrintedPage, AWideFaceKeepsEveryCellInsideItsColumn)
{
    std::vector<ResultRow> rows = quoteRows(2);
    for (ResultRow& row : rows)
        for (QString& cell : row.cells)
            cell = QStringLiteral("1234567890 Priority Mail Express International");
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setStretch(180);
    print(rows, wide);

    const std::vector<Word> all = words();
    ASSERT_FALSE(all.empty());
    int clipped = 0;
    for (const Word& word : all) {
        if (word.y < RateTablePrinter::kFirstRowY * kPointsPerUnit - 1.0)
            continue; // the page's title runs across the columns, as it should
        int column = ResultRow::kColumnCount - 1;
        while (column > 0 && word.x < RateTablePrinter::kColumnX[column] * kPointsPerUnit - 1.0)
            --column;
        if (column + 1 < ResultRow::kColumnCount) {
            EXPECT_LE(word.right, RateTablePrinter::kColumnX[column + 1] * kPointsPerUnit + 0.5)
                << word.text.toStdString() << " in column " << column;
        }
        clipped += word.text.endsWith(QChar(0x2026)) ? 1 : 0;
    }
    EXPECT_GE(clipped, ResultRow::kColumnCount * 2) << "each quote cell elided";
}

// Rows that do not fit on one sheet go on to the next, under the title and the title row again;
// none is lost or printed twice.
TEST_F(PrintedPage, RowsPastThePageEndGoOnFurtherPagesUnderTheTitleRow)
{
    constexpr int kRowCount = 150;
    print(quoteRows(kRowCount));

    const std::vector<QStringList> printed = pages();
    ASSERT_GE(printed.size(), 2u);
    const int count = static_cast<int>(printed.size());
    QStringList services;
    for (int page = 0; page < count; ++page) {
        const QStringList& lines = printed[static_cast<std::size_t>(page)];
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.mid(0, 4), headingLines(page + 1, count) << kTitleRow);
        for (const QString& line : lines.mid(4))
            services << line.section(u' ', 0, 0);
    }
    QStringList expected;
    for (int index = 1; index <= kRowCount; ++index)
        expected << QStringLiteral("Service%1").arg(index);
    EXPECT_EQ(services, expected);
}

// What the page says the quotes are for: the parcel of the run, in the form's units, and when.
TEST(PrintHeading, NamesTheParcelInTheFormsUnitsAndTheTimeOfTheQuotes)
{
    RateQuery query;
    query.fromCountry = "USA";
    query.fromPostCode = "10001";
    query.toCountry = "Canada";
    query.toPostCode = "K1A 0B1";
    query.weight = 992;
    query.length = 254;
    query.width = 102;
    query.height = 152;
    query.declaredValue = 100;
    const QDateTime at(QDate(2026, 12, 13), QTime(10, 15));
    const RateTablePrinter::Heading imperial = RateTablePrinter::headingFor(query, false, at);
    EXPECT_EQ(imperial.parcel,
              QStringLiteral("Parcel: 10001 USA to K1A 0B1 Canada, 2.2 lb, 10.0 x 4.0 x 6.0 in, "
                             "value 100.00"));
    EXPECT_TRUE(imperial.quotedAt.startsWith(QStringLiteral("Quotes of ")));
    EXPECT_TRUE(imperial.quotedAt.contains(QStringLiteral("2026")));
    EXPECT_EQ(RateTablePrinter::headingFor(query, true, at).parcel,
              QStringLiteral("Parcel: 10001 USA to K1A 0B1 Canada, 1.0 kg, 25.0 x 10.0 x 15.0 cm, "
                             "value 100.00"));
    EXPECT_TRUE(RateTablePrinter::headingFor(query, false, QDateTime()).parcel.isEmpty());
}

using WindowPrinting = WindowFixture;

TEST_F(WindowPrinting, PrintOpensTheDialogInPortraitWithTheDocumentName)
{
    openWindow();
    bool portrait = false;
    QString document;
    ModalWatch watch([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            portrait = dialog->printer()->pageLayout().orientation() == QPageLayout::Portrait;
            document = dialog->printer()->docName();
        }
        modal->close();
    });
    control<QPushButton>(57675)->click();
    EXPECT_TRUE(portrait);
    EXPECT_EQ(document, RateTablePrinter::kTitle);
}

TEST_F(WindowPrinting, LabelNoticeIsItsPictureAndALeftClickClosesIt)
{
    openWindow();
    QSize size;
    bool stayedOnRightClick = false;
    ModalWatch watch([&](QWidget* modal) {
        size = modal->size();
        QTest::mouseClick(modal, Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
        stayedOnRightClick = modal->isVisible();
        QTest::mouseClick(modal, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    });
    control<QPushButton>(1011)->click();
    EXPECT_EQ(watch.seen(), QStringLiteral("150"));
    EXPECT_EQ(size, QSize(460, 310));
    EXPECT_TRUE(stayedOnRightClick);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
