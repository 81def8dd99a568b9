// The item model over the results table: consistent with the table on the window's thread
// while workers append, whatever the window does to the table meanwhile.
#include "app/ResultsModel.h"
#include "tests/app/TestApplication.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

const auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QCoreApplication>);

// Only the service name and the ship cost are set; every other field keeps RateQuery's defaults.
RateQuery quote(const std::string& service, double ship)
{
    RateQuery query;
    SetQuoteText(query.quote.serviceName, service);
    query.quote.shipCost = ship;
    return query;
}

// Starts `workers` threads and returns them still running; the caller must join each one before
// the table goes away, since each lambda holds the table by reference.
std::vector<std::thread> appendFromWorkers(ResultsTable& table, int workers, int quotesEach)
{
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers; ++worker) {
        // worker and quotesEach are copied because the loop variable changes. Worker 2's fourth
        // quote, for example, is "Worker 2" at 3 × 1.25 = 3.75.
        threads.emplace_back([&table, worker, quotesEach] {
            for (int n = 0; n < quotesEach; ++n)
                table.appendQuote(quote("Worker " + std::to_string(worker), n * 1.25), 0.5);
        });
    }
    return threads;
}

// Rows the table hands to the model only reach it through the event loop, so every check runs
// after this drain.
void drainEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// The model shows exactly the table's rows, in the table's order; amounts without the blanks
// that pad them.
void expectMirrors(const ResultsModel& model, const ResultsTable& table)
{
    // The comparison works on a copy of the rows taken once, so every cell is checked against the
    // same table state.
    const std::vector<ResultRow> rows = table.snapshot();
    ASSERT_EQ(model.rowCount(), static_cast<int>(rows.size()));
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QString& cell = rows[row].cells[column];
            EXPECT_EQ(model.index(row, column).data().toString(),
                      column >= ResultRow::AdditionalColumn ? cell.trimmed() : cell)
                << "row " << row << ", column " << column;
        }
        // Beyond the text, each model row must point at the very record of the matching table row.
        EXPECT_EQ(model.recordAt(row), rows[row].record);
    }
}

// The table lives in the fixture while each model is a local in the test body, so every model is
// destroyed before its table.
class ResultsModelTest : public ::testing::Test
{
protected:
    ResultsTable m_table;
};

TEST_F(ResultsModelTest, StaysConsistentWhileWorkersAppendAndTheWindowSortsAndClears)
{
    ResultsModel model(m_table);
    // In Fatal mode the tester stops the test at the first inconsistency in the model's signals or
    // answers.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<std::thread> workers = appendFromWorkers(m_table, 4, 60);
    // Clears happen at rounds 3, 10, 17 and 24. The other multiples of 3 sort by a column that
    // cycles with the round.
    for (int round = 0; round < 30; ++round) {
        drainEvents();
        if (round % 7 == 3)
            m_table.clear();
        else if (round % 3 == 0)
            m_table.sortByColumn(round % ResultsTable::columnCount());
        std::this_thread::yield();
    }
    // All four workers are joined first, so the final drain delivers every pending update before
    // the mirror check.
    for (std::thread& worker : workers)
        worker.join();
    drainEvents();
    expectMirrors(model, m_table);
}

TEST_F(ResultsModelTest, RowPostedBeforeASortIsNotAddedAgainAfterIt)
{
    ResultsModel model(m_table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Beta then Alpha, sorted by service, becomes Alpha, Beta; Gamma arrives after the sort. The
    // expected order is therefore Alpha, Beta, Gamma with no row twice.
    m_table.appendQuote(quote("Beta", 2.0), 0.0);
    m_table.appendQuote(quote("Alpha", 1.0), 0.0);
    m_table.sortByColumn(ResultRow::ServiceColumn);
    m_table.appendQuote(quote("Gamma", 3.0), 0.0);
    EXPECT_EQ(model.rowCount(), 0); // nothing applied before the event loop runs
    drainEvents();
    expectMirrors(model, m_table);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("Gamma"));
}

TEST_F(ResultsModelTest, StartsFromTheTableAsItIs)
{
    m_table.appendQuote(quote("Early", 4.0), 0.0);
    // The model is built after a row already exists; it must show that row at once, and the later
    // drain must not add it again.
    ResultsModel model(m_table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    expectMirrors(model, m_table);
    drainEvents();
    expectMirrors(model, m_table);
}

TEST_F(ResultsModelTest, HeaderHasTheSevenTitlesAndWidthsFollowTheTable)
{
    ResultsModel model(m_table);
    QSignalSpy widthsChanged(&model, &ResultsModel::columnWidthsChanged);
    const QStringList titles{QStringLiteral("Shipping Company & Service"),
                             QStringLiteral("Time"),
                             QStringLiteral("Additional Services"),
                             QStringLiteral("Add'l"),
                             QStringLiteral("Ins."),
                             QStringLiteral("Ship"),
                             QStringLiteral("Total")};
    for (int column = 0; column < titles.size(); ++column)
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), titles[column]);
    // With the extra columns off, their two widths are 0 while the others keep their defined
    // values.
    EXPECT_EQ(model.columnWidths(), (std::vector<int>{190, 60, 0, 0, 45, 50, 50}));

    model.setExtraColumns(true);
    drainEvents();
    // Turning the columns on produces exactly one width change once events are drained.
    EXPECT_EQ(widthsChanged.count(), 1);
    EXPECT_EQ(model.columnWidths(), (std::vector<int>{190, 60, 120, 40, 45, 50, 50}));
}

// The rows change on the table, the widths on the model: a quote or a clear stretches the visible
// columns to the view, a sort does not.
TEST_F(ResultsModelTest, RowsComingOrGoingStretchTheVisibleColumns)
{
    ResultsModel model(m_table);
    QSignalSpy widthsChanged(&model, &ResultsModel::columnWidthsChanged);
    model.setExtraColumns(true);
    // The model still reports the defined widths after this call. The stretch to 600 only happens
    // when rows come or go, as the following steps show.
    model.setClientWidth(600);
    model.setExtraColumns(false);
    const std::vector<int> hidden{190, 60, 0, 0, 45, 50, 50};
    EXPECT_EQ(model.columnWidths(), hidden);

    // A sort reorders rows without adding or removing any, so the widths stay as they were.
    m_table.sortByColumn(ResultRow::TotalColumn);
    drainEvents();
    EXPECT_EQ(model.columnWidths(), hidden);

    m_table.appendQuote(quote("Alpha", 1.0), 0.0);
    drainEvents();
    // The five visible defined widths sum to 190 + 60 + 45 + 50 + 50 = 395. The 600 − 395 = 205
    // spare pixels split evenly give 41 each, so 190 becomes 231, 60 becomes 101, and so on; the
    // widths total 600.
    EXPECT_EQ(model.columnWidths(), (std::vector<int>{231, 101, 0, 0, 86, 91, 91}));
    EXPECT_EQ(widthsChanged.count(), 3);

    model.setClientWidth(700);
    m_table.clear();
    drainEvents();
    const std::vector<int> widths = model.columnWidths();
    // A clear stretches to the newly set width of 700, in the same way as an added row.
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 700);
}

TEST_F(ResultsModelTest, ModelGoingWhileWorkersAppendLeavesThemAndTheTableUnharmed)
{
    auto model = std::make_unique<ResultsModel>(m_table);
    // The workers append until told to stop, which happens only once the model is gone: they
    // are certainly appending while it goes, whatever the machine's speed.
    std::atomic<bool> stop{false};
    std::atomic<int> appended{0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 3; ++worker) {
        workers.emplace_back([this, worker, &stop, &appended] {
            // The loop ends only once stop is set and n has reached 200, so each of the three
            // workers appends at least 200 quotes: 600 or more in all.
            for (int n = 0; !stop || n < 200; ++n) {
                m_table.appendQuote(quote("Worker " + std::to_string(worker), n * 1.25), 0.5);
                ++appended;
            }
        });
    }
    // The wait for 30 rows ensures the model is destroyed while the workers are appending.
    while (m_table.rowCount() < 30)
        std::this_thread::yield();
    model.reset();
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    drainEvents();
    EXPECT_GE(appended.load(), 600);
    // Every append after the model's destruction still lands in the table, none lost or doubled.
    EXPECT_EQ(m_table.rowCount(), appended.load());
}

} // namespace
