/*
 * Tests how a QueryRun runs several modules at once and how it hands its rows and its end back to
 * callers. The scripted modules signal through the module folder. Each one writes "start"/"end"
 * lines to events.log, and with QUOTERA_TEST_GATE set it waits until the test touches a ".go"
 * file. This lets the tests decide when each module may finish. The fixtures check the limit of
 * four modules running together, that rows stay whole while four modules report at once, and that
 * the finished callback can neither restart the run from inside itself nor run on the thread that
 * called start.
 */
#include "query/QueryRun.h"
#include "settings/SettingsStore.h"
#include "tests/support/ModuleFolder.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestParcel.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
// Longer than the 5 s event waits, because waitForFinished has to cover every module's whole run.
constexpr int kRunTimeoutMs = 20000;

RateQuery completeRequest()
{
    // An empty origin still gives a request that start accepts as complete.
    return TestParcel().weighing(1200).measuring(300, 100, 200).to("Testland").from("");
}

class QueryRunConcurrency : public ::testing::Test
{
protected:
    SettingsSandbox m_sandbox;
    ModuleFolder m_folder;
    ResultsTable m_table;
    // Declared after the table, so the table exists when the run is built and is destroyed only
    // after the run.
    QueryRun m_run{m_table};
};

// Replays the module events; returns the most modules running at once.
int mostRunningAtOnce(const QStringList& events)
{
    int running = 0;
    int most = 0;
    for (const QString& event : events) {
        // Any line that is not a start counts as an end. For example, "start A", "start B", "end
        // A", "start C" gives 1, 2, 1, 2, so the result is 2.
        running += event.startsWith(QStringLiteral("start ")) ? 1 : -1;
        most = std::max(most, running);
    }
    return most;
}

TEST_F(QueryRunConcurrency, FifthModuleWaitsForAFreeSlot)
{
    // Five modules, one more than the four the test expects to run at once.
    const QStringList titles = {QStringLiteral("Alpha"), QStringLiteral("Bravo"),
                                QStringLiteral("Charlie"), QStringLiteral("Delta"),
                                QStringLiteral("Echo")};
    m_folder.addScripted(titles);
    m_folder.setScript("QUOTERA_TEST_GATE", "1");
    m_folder.setScript("QUOTERA_TEST_QUOTES", "1");
    std::atomic<int> finished{0};
    m_run.setFinishedCallback([&] { ++finished; });

    ASSERT_EQ(m_run.start(completeRequest()), QueryRun::StartResult::Started);
    // Waits until four modules stand at the gate.
    ASSERT_TRUE(m_folder.waitForEvents(QStringLiteral("start "), 4, 5s));
    // Long enough for a fifth start to show if the limit were not kept.
    std::this_thread::sleep_for(200ms);
    const QStringList firstFour = m_folder.events();
    // Exactly four lines means no fifth module started and none has ended yet.
    ASSERT_EQ(firstFour.size(), 4) << firstFour.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_run.runningCount(), 4);
    // A second start while modules still run is refused, and the running ones are left alone.
    EXPECT_EQ(m_run.start(completeRequest()), QueryRun::StartResult::AlreadyRunning);

    // mid(6) strips the six characters of "start ", so "start Bravo" gives "Bravo".
    const QString released = firstFour[0].mid(6);
    // Only the named module may pass the gate. Its end has to make room for the fifth module.
    m_folder.touch(released + QStringLiteral(".go"));
    ASSERT_TRUE(m_folder.waitForEvents(QStringLiteral("start "), 5, 5s));
    // Releases every module still waiting, including the fifth.
    m_folder.touch(QStringLiteral("all.go"));
    ASSERT_TRUE(m_run.waitForFinished(kRunTimeoutMs));

    const QStringList events = m_folder.events();
    // Five modules, each with a start line and an end line, give ten lines.
    ASSERT_EQ(events.size(), 10);
    // The line after the first four starts must be the released module's end, which shows the
    // fifth module waited for that free slot.
    EXPECT_EQ(events[4], QStringLiteral("end ") + released);
    EXPECT_EQ(mostRunningAtOnce(events), 4);
    // One callback for the whole run, not one per module.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_run.runningCount(), 0);
    EXPECT_EQ(m_table.rowCount(), 5);
    for (const ModuleOutcome& outcome : m_run.outcomes()) {
        EXPECT_EQ(outcome.status, ModuleOutcome::Status::Ran);
        EXPECT_EQ(outcome.quoteCount, 1) << outcome.fileTitle.toStdString();
    }
}

// Each row must be one quote whole: its name, its amounts and its record tell the same number.
void expectRowIsWhole(const ResultRow& row, std::map<QString, int>* lastNumber)
{
    // Built once for all calls. "Alpha 12" captures "Alpha" and 12.
    static const QRegularExpression name(QStringLiteral("^(\\w+) (\\d+)$"));
    const QRegularExpressionMatch match = name.match(row.cells[ResultRow::ServiceColumn]);
    ASSERT_TRUE(match.hasMatch()) << row.cells[0].toStdString();
    const int number = match.captured(2).toInt();
    // The map starts each new module at 0, so that module's first row must carry number 1.
    int& last = (*lastNumber)[match.captured(1)];
    // Rows of different modules may interleave, but each module's rows must keep the order in
    // which it reported them.
    EXPECT_EQ(number, last + 1) << "rows of one module out of order";
    last = number;

    ASSERT_TRUE(row.record);
    EXPECT_EQ(QString::fromUtf8(row.record->quote.serviceName), row.cells[0]);
    EXPECT_EQ(QString::fromUtf8(row.record->quote.extrasText),
              QStringLiteral("extras %1").arg(number));
    EXPECT_DOUBLE_EQ(row.record->quote.shipCost, number + 0.25);
    EXPECT_EQ(row.cells[ResultRow::ShipColumn].trimmed(), QString::number(number + 0.25, 'f', 2));
    const double total = row.cells[ResultRow::TotalColumn].toDouble();
    // For number 8 the total is 8.25 + 0.1 + 1.5 + 0.1 = 9.95. The tolerance allows for the cell
    // being rounded to two decimals.
    EXPECT_NEAR(total, number + 0.25 + (number % 7) * 0.1 + 1.5 + (number % 3) * 0.05, 0.006);
}

TEST_F(QueryRunConcurrency, FourModulesReportingTogetherGiveWholeRows)
{
    // A thousand quotes per module make it very likely that reports from different workers
    // overlap.
    constexpr int kQuotesEach = 1000;
    const QStringList titles = {QStringLiteral("Alpha"), QStringLiteral("Bravo"),
                                QStringLiteral("Charlie"), QStringLiteral("Delta")};
    m_folder.addScripted(titles);
    m_folder.setScript("QUOTERA_TEST_GATE", "1");
    m_folder.setScript("QUOTERA_TEST_QUOTES", QByteArray::number(kQuotesEach));
    // The fee of 1.5 enters every total that expectRowIsWhole recomputes.
    SettingsStore::writeFee(1.5);
    std::atomic<int> incompleteSeen{0};
    // The listener looks at each appended row at the moment its notice goes out, counting rows
    // with no record or an empty total.
    m_table.setChangeListener([&](const ResultsTable::ChangeNotice& notice) {
        if (notice.change == ResultsTable::Change::RowAppended &&
            (!m_table.rowRecord(notice.row) || !notice.appended.record ||
             m_table.cellText(notice.row, ResultRow::TotalColumn).isEmpty()))
            ++incompleteSeen;
    });

    ASSERT_EQ(m_run.start(completeRequest()), QueryRun::StartResult::Started);
    // All four wait at the gate, so their quotes arrive together.
    ASSERT_TRUE(m_folder.waitForEvents(QStringLiteral("start "), 4, 5s));
    m_folder.touch(QStringLiteral("all.go"));
    // A 1 ms wait turns this loop into a reader that takes snapshots while the modules are still
    // adding rows.
    while (!m_run.waitForFinished(1)) {
        // Readers during the run see only whole rows too.
        for (const ResultRow& row : m_table.snapshot())
            ASSERT_TRUE(row.record && !row.cells[ResultRow::TotalColumn].isEmpty());
    }

    const std::vector<ResultRow> rows = m_table.snapshot();
    // Four modules at a thousand quotes each give 4000 rows.
    ASSERT_EQ(rows.size(), 4u * kQuotesEach);
    std::map<QString, int> lastNumber;
    for (const ResultRow& row : rows)
        expectRowIsWhole(row, &lastNumber);
    // Every module has to appear among the rows.
    EXPECT_EQ(lastNumber.size(), 4u);
    EXPECT_EQ(incompleteSeen, 0);
    for (const ModuleOutcome& outcome : m_run.outcomes())
        EXPECT_EQ(outcome.quoteCount, kQuotesEach) << outcome.fileTitle.toStdString();
}

// A start() from the finished callback once detached the old dispatcher, which then wrote to the
// destroyed run: it is refused now, and destroying the run afterwards is safe (AddressSanitizer).
TEST(QueryRunCallback, StartFromTheCallbackIsRefusedAndTheRunCanGo)
{
    SettingsSandbox sandbox;
    ModuleFolder folder;
    folder.addScripted({QStringLiteral("Alpha")});
    folder.setScript("QUOTERA_TEST_QUOTES", "1");
    ResultsTable table;
    // Held in a unique_ptr so the test can destroy the run before the table, after the callback
    // has fired.
    auto run = std::make_unique<QueryRun>(table);
    std::atomic<int> nestedResult{-1};
    run->setFinishedCallback(
        [&] { nestedResult = static_cast<int>(run->start(completeRequest())); });

    ASSERT_EQ(run->start(completeRequest()), QueryRun::StartResult::Started);
    ASSERT_TRUE(run->waitForFinished(kRunTimeoutMs));
    EXPECT_EQ(nestedResult, static_cast<int>(QueryRun::StartResult::AlreadyRunning));
    EXPECT_FALSE(run->isRunning());
    // Destroying the run right after its callback tried to start it again has to leave the table
    // intact, with its single row.
    run.reset();
    EXPECT_EQ(table.rowCount(), 1);
}

// How a window uses a run: the callback only posts, and the window's thread starts the next run as
// soon as it hears of the end; that start never finds the old run in the way and never deadlocks.
TEST(QueryRunCallback, NeverCalledInsideStartAndANextStartRightAfterItWorks)
{
    SettingsSandbox sandbox;
    ModuleFolder folder;
    folder.addScripted({QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    folder.setScript("QUOTERA_TEST_QUOTES", "2");
    ResultsTable table;
    QueryRun run(table);
    // The promise is replaced every round, because set_value on a promise that already has a value
    // throws. The mutex guards that swap against the callback's thread.
    std::promise<std::thread::id> posted;
    std::mutex postedMutex;
    run.setFinishedCallback([&] {
        std::lock_guard lock(postedMutex);
        posted.set_value(std::this_thread::get_id());
    });

    // Twenty rounds repeat starting right after an end, so a start that finds the old run still in
    // place would likely show up.
    for (int round = 0; round < 20; ++round) {
        std::future<std::thread::id> heard;
        {
            std::lock_guard lock(postedMutex);
            posted = std::promise<std::thread::id>();
            heard = posted.get_future();
        }
        // Started is required even though the previous callback may only just have returned, so
        // the run must already count as finished when it calls back.
        ASSERT_EQ(run.start(completeRequest()), QueryRun::StartResult::Started) << round;
        ASSERT_EQ(heard.wait_for(std::chrono::milliseconds(kRunTimeoutMs)),
                  std::future_status::ready);
        // The callback must not run on the thread that called start.
        EXPECT_NE(heard.get(), std::this_thread::get_id());
    }
    ASSERT_TRUE(run.waitForFinished(kRunTimeoutMs));
    // Only the last round's rows remain: two modules with two quotes each. Each start empties the
    // table first.
    EXPECT_EQ(table.rowCount(), 4);
}

} // namespace
