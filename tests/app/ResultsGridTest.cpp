// The results grid of the window: sorting on a title click, double-clicks, column widths.
#include "app/ConfigDialog.h"
#include "app/ResultsModel.h"
#include "query/ResultRow.h"
#include "settings/SettingsStore.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <numeric>

namespace {

std::vector<long> wholeParts(const QStringList& cells)
{
    std::vector<long> parts;
    for (const QString& cell : cells)
        parts.push_back(static_cast<long>(std::floor(cell.trimmed().toDouble())));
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
    std::vector<long> sortedTotals()
    {
        clickTitle(ResultRow::TotalColumn);
        QTest::qWait(20);
        return wholeParts(column(ResultRow::TotalColumn));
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
    const std::vector<long> ascending = sortedTotals();
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
    EXPECT_EQ(titles()->sortIndicatorOrder(), Qt::AscendingOrder);
    const std::vector<long> descending = sortedTotals();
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
    std::vector<int> expected = fitted;
    expected[ResultRow::ExtrasTextColumn] = 120;
    expected[ResultRow::AdditionalColumn] = 40;
    EXPECT_EQ(sectionWidths(), expected);
}

TEST_F(ResultsGridTest, ExtraColumnsAtStartUpKeepTheDefinedWidths)
{
    SettingsStore::writeInt(QString(), QStringLiteral("ExtraCols"), 1);
    openWindow();
    EXPECT_EQ(sectionWidths(), (std::vector<int>{190, 60, 120, 40, 45, 50, 50}));
    EXPECT_EQ(grid()->font().pointSize(), 9);
}

} // namespace
