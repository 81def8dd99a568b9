// The results grid of the window: sorting on a title click, double-clicks, column widths.
#include "app/ConfigDialog.h"
#include "app/ResultsModel.h"
#include "app/StatusLine.h"
#include "query/ResultRow.h"
#include "settings/SettingsStore.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>

#include <numeric>

namespace {

std::vector<double> amounts(const QStringList& cells)
{
    std::vector<double> parts;
    for (const QString& cell : cells)
        parts.push_back(cell.trimmed().toDouble());
    return parts;
}

class ResultsGridTest : public WindowFixture
{
protected:
    QTableView* grid() const { return control<QTableView>(1000); }
    QHeaderView* titles() const { return grid()->horizontalHeader(); }

    void clickTitle(int column) const
    {
        const QPoint middle(titles()->sectionViewportPosition(column) +
                                titles()->sectionSize(column) / 2,
                            titles()->height() / 2);
        QTest::mouseClick(titles()->viewport(), Qt::LeftButton, {}, middle);
    }
    // Clicks the title of "Total"; the grid follows the table's sort at the next events.
    std::vector<double> sortedTotals()
    {
        clickTitle(ResultRow::TotalColumn);
        QTest::qWait(20);
        return amounts(column(ResultRow::TotalColumn));
    }
    // As a user double-clicks: a click, then the second press that makes it double.
    static void doubleClick(QWidget* widget, const QPoint& at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    }
    std::vector<int> sectionWidths() const
    {
        std::vector<int> widths;
        for (int column = 0; column < titles()->count(); ++column)
            widths.push_back(titles()->isSectionHidden(column) ? 0 : titles()->sectionSize(column));
        return widths;
    }
    // Every column shown within the grid: the amounts at their full widths, the text columns
    // with at least the first word of their titles.
    void expectEveryColumnInSight() const
    {
        const std::vector<int> shown = sectionWidths();
        const std::vector<int> defined = m_window->resultsModel().columnWidths();
        const QFontMetrics metrics = titles()->fontMetrics();
        for (int column = 0; column < static_cast<int>(shown.size()); ++column) {
            if (column >= ResultRow::AdditionalColumn)
                EXPECT_EQ(shown[column], defined[column]) << column;
            else
                EXPECT_GE(shown[column], metrics.horizontalAdvance(
                                             ResultsTable::columnTitle(column).section(u' ', 0, 0)))
                    << column;
        }
        EXPECT_EQ(std::accumulate(shown.begin(), shown.end(), 0), grid()->viewport()->width());
    }
    void quoteDomesticParcel()
    {
        startSimulator();
        openWindow();
        typeDomesticParcel();
        ASSERT_TRUE(runToEnd());
        ASSERT_TRUE(waitUntil([this] { return results()->rowCount() >= 4; }));
    }
};

TEST_F(ResultsGridTest, TitleClickSortsAscendingThenTheSameColumnAgainReverses)
{
    quoteDomesticParcel();
    // To the cent: amounts with the same whole part are in order too.
    const std::vector<double> ascending = sortedTotals();
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
    EXPECT_EQ(titles()->sortIndicatorOrder(), Qt::AscendingOrder);
    const std::vector<double> descending = sortedTotals();
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
    EXPECT_EQ(titles()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_NE(ascending, descending);

    clickTitle(ResultRow::ServiceColumn);
    QTest::qWait(20);
    const QStringList services = column(ResultRow::ServiceColumn);
    // Byte by byte: "Parcelon" rows before "Posterna" rows, upper case before lower case.
    EXPECT_TRUE(
        std::is_sorted(services.begin(), services.end(),
                       [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); }));
}

TEST_F(ResultsGridTest, TheChosenSortHoldsForTheNextRunsRowsAndItsArrowStays)
{
    quoteDomesticParcel();
    sortedTotals();
    const std::vector<double> descending = sortedTotals();
    ASSERT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));

    control<QLineEdit>(1002)->setText(QStringLiteral("9"));
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(waitUntil([this] { return results()->rowCount() >= 4; }));
    QTest::qWait(20);
    const std::vector<double> next = amounts(column(ResultRow::TotalColumn));
    EXPECT_TRUE(std::is_sorted(next.rbegin(), next.rend()));
    EXPECT_NE(next, descending);
    EXPECT_TRUE(titles()->isSortIndicatorShown());
    EXPECT_EQ(titles()->sortIndicatorSection(), ResultRow::TotalColumn);
    EXPECT_EQ(titles()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ResultsGridTest, DoubleClickOnAQuoteOpensItsDetailPageAndTheTitleRowNothing)
{
    quoteDomesticParcel();
    doubleClick(titles()->viewport(),
                QPoint(titles()->sectionViewportPosition(0) + 5, titles()->height() / 2));
    QTest::qWait(20);
    EXPECT_TRUE(m_opened.empty());

    const QModelIndex second = results()->index(1, ResultRow::TimeColumn);
    doubleClick(grid()->viewport(), grid()->visualRect(second).center());
    ASSERT_EQ(m_opened.size(), 1u);
    const auto* model = dynamic_cast<const ResultsModel*>(results());
    ASSERT_NE(model, nullptr);
    const QUrl& opened = m_opened.front();
    EXPECT_EQ(opened, QUrl(QString::fromLatin1(model->recordAt(1)->quote.detailLink)));
    EXPECT_EQ(opened.port(), m_simulator->port());
    EXPECT_TRUE(grid()->selectionModel()->isRowSelected(1, QModelIndex()));
}

TEST_F(ResultsGridTest, ExtraColumnsShowAtTheirWidthsOtherwiseTheRestFillTheGrid)
{
    openWindow();
    const std::vector<int> fitted = sectionWidths();
    EXPECT_EQ(fitted[ResultRow::ExtrasTextColumn], 0);
    EXPECT_EQ(fitted[ResultRow::AdditionalColumn], 0);
    EXPECT_EQ(std::accumulate(fitted.begin(), fitted.end(), 0), grid()->viewport()->width());
    EXPECT_GT(fitted[ResultRow::TotalColumn], 50);

    // After "Con&fig", even cancelled, the setting is read again: the two columns come at once,
    // the others stay.
    SettingsStore::writeInt(QString(), QStringLiteral("ExtraCols"), 1);
    const ModalWatch watch =
        onNextModal<ConfigDialog>([](ConfigDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(control<QPushButton>(57673), Qt::LeftButton);
    QTest::qWait(20);
    std::vector<int> expected = m_window->resultsModel().columnWidths();
    EXPECT_EQ(expected[ResultRow::ExtrasTextColumn], 120);
    EXPECT_EQ(expected[ResultRow::AdditionalColumn], 40);
    expectEveryColumnInSight();
}

TEST_F(ResultsGridTest, ExtraColumnsAtStartUpKeepTheDefinedWidths)
{
    SettingsStore::writeInt(QString(), QStringLiteral("ExtraCols"), 1);
    openWindow();
    EXPECT_EQ(m_window->resultsModel().columnWidths(),
              (std::vector<int>{190, 60, 120, 40, 45, 50, 50}));
    EXPECT_EQ(grid()->font().pointSize(), 9);
    // At the window's first size the grid shows them all, each in proportion, none cut off.
    expectEveryColumnInSight();
    const std::vector<int> shown = sectionWidths();
    EXPECT_GT(shown[ResultRow::ServiceColumn], shown[ResultRow::ExtrasTextColumn]);
    EXPECT_GT(shown[ResultRow::ExtrasTextColumn], shown[ResultRow::TimeColumn]);
}

// Carrier text in a tooltip is shown as it is: markup in it is neither drawn nor followed, so a
// picture it names is never read.
TEST_F(ResultsGridTest, TooltipsShowCarrierTextAsPlainText)
{
    openWindow();
    const QString markup = QStringLiteral("<img src=\"/dev/zero\"> <b>1 Day</b>");
    RateQuery record;
    record.toCountry = "USA";
    SetQuoteText(record.quote.serviceName, "Ground");
    SetQuoteText(record.quote.transitTime, markup.toStdString());
    record.quote.shipCost = 3.05;
    m_window->table().appendQuote(record, 0.0);
    ASSERT_TRUE(waitUntil([this] { return results()->rowCount() == 1; }));
    const QString tip = results()->index(0, ResultRow::TimeColumn).data(Qt::ToolTipRole).toString();
    EXPECT_FALSE(tip.contains(QStringLiteral("<img"))) << tip.toStdString();
    EXPECT_EQ(QTextDocumentFragment::fromHtml(tip).toPlainText(),
              m_window->table().cellText(0, ResultRow::TimeColumn));

    // A module's note in the status line's tooltip too.
    ModuleOutcome outcome;
    outcome.fileTitle = QStringLiteral("Posterna");
    outcome.note = QStringLiteral("<img src=\"/dev/zero\">");
    outcome.finished = true;
    auto* status = m_window->findChild<StatusLine*>(QStringLiteral("status"));
    status->showOutcomes({outcome});
    EXPECT_FALSE(status->toolTip().contains(QStringLiteral("<img")))
        << status->toolTip().toStdString();
    EXPECT_TRUE(
        QTextDocumentFragment::fromHtml(status->toolTip()).toPlainText().contains(outcome.note));
}

// Amounts stand right-aligned in the grid, without the blanks that pad them in the copies.
TEST_F(ResultsGridTest, AmountsAreRightAligned)
{
    quoteDomesticParcel();
    for (int column = 0; column < ResultsTable::columnCount(); ++column) {
        const QModelIndex cell = results()->index(0, column);
        const auto alignment = Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt());
        const bool amount = column >= ResultRow::AdditionalColumn;
        EXPECT_EQ(bool(alignment & Qt::AlignRight), amount) << column;
        const auto title = Qt::Alignment(
            results()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(bool(title & Qt::AlignRight), amount) << column;
        if (amount) {
            EXPECT_EQ(cell.data().toString(), m_window->table().cellText(0, column).trimmed());
        }
    }
}

// A quote whose insurance the carrier could not give is marked without hovering: "?" in Ins.,
// and every cell of its row says why.
TEST_F(ResultsGridTest, ARowWhoseInsuranceIsUnknownIsMarked)
{
    openWindow();
    RateQuery record;
    record.toCountry = "USA";
    SetQuoteText(record.quote.serviceName, "Priority Mail");
    record.quote.shipCost = 9.45;
    m_window->table().appendQuote(record, 0.0);
    m_window->table().appendQuote(record, 0.0, QStringLiteral("the detail page did not come"));
    ASSERT_TRUE(waitUntil([this] { return results()->rowCount() == 2; }));

    EXPECT_EQ(column(ResultRow::InsuranceColumn),
              (QStringList{QStringLiteral("0.00"), QStringLiteral("?")}));
    EXPECT_EQ(column(ResultRow::TotalColumn),
              (QStringList{QStringLiteral("9.45"), QStringLiteral("9.45")}));
    for (int cell = 0; cell < ResultsTable::columnCount(); ++cell) {
        const QString plain = QTextDocumentFragment::fromHtml(
                                  results()->index(1, cell).data(Qt::ToolTipRole).toString())
                                  .toPlainText();
        EXPECT_TRUE(plain.contains(QStringLiteral("Insurance unknown"))) << cell;
        EXPECT_TRUE(plain.contains(QStringLiteral("the detail page did not come"))) << cell;
        EXPECT_FALSE(results()
                         ->index(0, cell)
                         .data(Qt::ToolTipRole)
                         .toString()
                         .contains(QStringLiteral("Insurance unknown")))
            << cell;
    }
    // The clipboard and the printout keep the table's own text.
    EXPECT_EQ(m_window->table().cellText(1, ResultRow::InsuranceColumn).trimmed(),
              QStringLiteral("0.00"));
}

} // namespace
