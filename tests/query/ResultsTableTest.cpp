/*
 * Tests how a ResultsTable turns quotes into display rows and keeps them ordered, selected and
 * observable. Each appended quote is copied and formatted into seven cells with the fee added, and
 * a sort once chosen also places every later row. Selection follows rows through sorts and is
 * dropped by clear. Every change sends a ChangeNotice with a generation number. The last test
 * checks that those notices, together with state(), let a view on another thread rebuild the
 * table.
 */
#include "query/ResultsTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

// Builds a quote whose link carries the service name, so a record that moved with its row can be
// recognized.
RateQuery quote(const char* service, double ship, double insurance = 0.0, double extras = 0.0)
{
    RateQuery record;
    record.toCountry = "Testland";
    SetQuoteText(record.quote.serviceName, service);
    SetQuoteText(record.quote.transitTime, "2 days");
    SetQuoteText(record.quote.extrasText, "Receipt");
    SetQuoteText(record.quote.detailLink, std::string("http://127.0.0.1/") + service);
    record.quote.shipCost = ship;
    record.quote.insuranceCost = insurance;
    record.quote.extrasCost = extras;
    return record;
}

// Reads the cells of one column in the table's current row order.
std::vector<std::string> column(const ResultsTable& table, int columnIndex)
{
    std::vector<std::string> texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts.push_back(table.cellText(row, columnIndex).toStdString());
    return texts;
}

TEST(ResultsTableRow, FeeCountsInAdditionalAndTotal)
{
    ResultsTable table;
    table.appendQuote(quote("Ground", 7.25, 1.30, 0.45), 1.5);
    // Ship 7.25, insurance 1.30, extras 0.45 and fee 1.5 give additional 0.45 + 1.5 = 1.95 and
    // total 7.25 + 1.30 + 1.95 = 10.50. Amount cells are padded with spaces to seven characters.
    const std::vector<std::string> expected = {"Ground",  "2 days",  "Receipt", "1.95   ",
                                               "1.30   ", "7.25   ", "10.50  "};
    for (int c = 0; c < ResultsTable::columnCount(); ++c)
        EXPECT_EQ(table.cellText(0, c).toStdString(), expected[c]) << "column " << c;
}

TEST(ResultsTableRow, TotalKeepsFeeAndExtras)
{
    ResultsTable table;
    table.appendQuote(quote("Ground", 7.25, 1.30, 0.45), 1.5);
    EXPECT_EQ(table.cellText(0, ResultRow::TotalColumn).toStdString(), "10.50  ");
    EXPECT_EQ(table.cellText(0, ResultRow::AdditionalColumn).toStdString(), "1.95   ");
}

TEST(ResultsTableRow, KeepsItsOwnCopyOfTheRecord)
{
    ResultsTable table;
    RateQuery record = quote("Express", 20.0);
    table.appendQuote(record, 0.0);
    // Changing the caller's record after appending must not reach the row.
    SetQuoteText(record.quote.serviceName, "changed afterwards");
    record.toCountry = "Elsewhere";

    const std::shared_ptr<const RateQuery> kept = table.rowRecord(0);
    ASSERT_TRUE(kept);
    EXPECT_STREQ(kept->quote.serviceName, "Express");
    EXPECT_STREQ(kept->quote.detailLink, "http://127.0.0.1/Express");
    EXPECT_EQ(kept->toCountry, "Testland");
    // A row or column out of range gives a null record or an empty cell, not an error.
    EXPECT_EQ(table.rowRecord(1), nullptr);
    EXPECT_TRUE(table.cellText(1, 0).isEmpty());
    EXPECT_TRUE(table.cellText(0, 7).isEmpty());
}

TEST(ResultsTableRow, UnterminatedTextFieldIsReadToItsEnd)
{
    RateQuery record = quote("", 1.0);
    // Filling the whole field leaves no terminator, so the cell must stop at the field's size.
    std::memset(record.quote.serviceName, 'A', sizeof record.quote.serviceName);
    ResultsTable table;
    table.appendQuote(record, 0.0);
    EXPECT_EQ(table.cellText(0, 0), QString(RateQuote::kShortText, QLatin1Char('A')));
}

class ResultsTableSort : public ::testing::Test
{
protected:
    void add(const char* service, double ship) { m_table.appendQuote(quote(service, ship), 0.0); }

    ResultsTable m_table;
};

TEST_F(ResultsTableSort, TotalComparesExactAmountsAndReversesOnSecondSort)
{
    // Each service name carries its amount, so the expected order can be read off the names.
    add("10.90", 10.90);
    add("3.05", 3.05);
    add("first 10.10", 10.10);
    add("3.52", 3.52);
    add("second 10.10", 10.10);
    add("100.00", 100.00);

    EXPECT_EQ(m_table.sortByColumn(ResultRow::TotalColumn), ResultsTable::SortOrder::Ascending);
    EXPECT_EQ(column(m_table, 0), (std::vector<std::string>{"3.05", "3.52", "first 10.10",
                                                            "second 10.10", "10.90", "100.00"}));

    // The second sort on the same column orders descending, yet the two equal 10.10 rows keep
    // their first-then-second order. The sort is stable, not a reversal of the list.
    EXPECT_EQ(m_table.sortByColumn(ResultRow::TotalColumn), ResultsTable::SortOrder::Descending);
    EXPECT_EQ(column(m_table, 0), (std::vector<std::string>{"100.00", "10.90", "first 10.10",
                                                            "second 10.10", "3.52", "3.05"}));

    // A third sort on the same column goes back to ascending.
    EXPECT_EQ(m_table.sortByColumn(ResultRow::TotalColumn), ResultsTable::SortOrder::Ascending);
    EXPECT_EQ(m_table.cellText(0, 0), QStringLiteral("3.05"));
}

// A sort chosen once holds for the rows that come later, through a clear: each goes to its
// sorted place, after the rows equal to it, and the notice names that place.
TEST_F(ResultsTableSort, LaterRowsGoToTheirSortedPlace)
{
    std::vector<std::pair<ResultsTable::Change, int>> notices;
    m_table.setChangeListener([&](const ResultsTable::ChangeNotice& notice) {
        if (notice.change == ResultsTable::Change::RowAppended ||
            notice.change == ResultsTable::Change::RowInserted)
            notices.emplace_back(notice.change, notice.row);
    });
    m_table.sortByColumn(ResultRow::ShipColumn);
    m_table.sortByColumn(ResultRow::ShipColumn); // descending
    // Clear empties the rows but keeps the descending ship sort.
    m_table.clear();
    EXPECT_EQ(m_table.sortColumn(), ResultRow::ShipColumn);
    EXPECT_EQ(m_table.sortOrder(), ResultsTable::SortOrder::Descending);
    add("3.05", 3.05);
    add("3.52", 3.52);
    add("first 4.00", 4.00);
    add("second 4.00", 4.00);
    // Into an empty table, 3.05 is appended at 0. Then 3.52 and first 4.00 are each inserted at 0,
    // second 4.00 goes after its equal at 1, and 1.00 lands at the end, so it counts as appended
    // at 4.
    add("1.00", 1.00);
    EXPECT_EQ(column(m_table, 0),
              (std::vector<std::string>{"first 4.00", "second 4.00", "3.52", "3.05", "1.00"}));
    using Change = ResultsTable::Change;
    EXPECT_EQ(notices, (std::vector<std::pair<Change, int>>{{Change::RowAppended, 0},
                                                            {Change::RowInserted, 0},
                                                            {Change::RowInserted, 0},
                                                            {Change::RowInserted, 1},
                                                            {Change::RowAppended, 4}}));
    for (int row = 0; row < m_table.rowCount(); ++row)
        EXPECT_EQ(QString::fromUtf8(m_table.rowRecord(row)->quote.serviceName),
                  m_table.cellText(row, 0));
}

TEST_F(ResultsTableSort, ServiceNamesCompareByteByByte)
{
    // Bytes decide the order: uppercase before lowercase, "Zet" before "Zeta" as its prefix, and
    // the UTF-8 "Ä" (leading byte 0xC3) after every ASCII name.
    for (const char* name : {"ups", "Zeta", "alpha", "Beta", "Zet", "\xc3\x84rger"})
        add(name, 1.0);
    m_table.sortByColumn(ResultRow::ServiceColumn);
    EXPECT_EQ(column(m_table, 0),
              (std::vector<std::string>{"Beta", "Zet", "Zeta", "alpha", "ups", "\xc3\x84rger"}));
}

TEST_F(ResultsTableSort, OtherColumnResortsAscendingAndRecordsMoveWithRows)
{
    add("b", 3.0);
    add("a", 1.0);
    add("c", 2.0);
    m_table.sortByColumn(ResultRow::ServiceColumn);
    m_table.sortByColumn(ResultRow::ServiceColumn); // descending now
    // Switching to a new column starts ascending again, whatever order the old column had.
    EXPECT_EQ(m_table.sortByColumn(ResultRow::ShipColumn), ResultsTable::SortOrder::Ascending);
    EXPECT_EQ(column(m_table, 0), (std::vector<std::string>{"a", "c", "b"}));
    for (int row = 0; row < m_table.rowCount(); ++row)
        EXPECT_EQ(QString::fromUtf8(m_table.rowRecord(row)->quote.serviceName),
                  m_table.cellText(row, 0));
    // A column out of range gives no sort order.
    EXPECT_EQ(m_table.sortByColumn(7), ResultsTable::SortOrder::None);
}

TEST_F(ResultsTableSort, QuoteAfterSortGoesToItsSortedPlace)
{
    add("b", 2.0);
    add("c", 3.0);
    m_table.sortByColumn(ResultRow::ShipColumn);
    m_table.sortByColumn(ResultRow::ShipColumn);
    add("a", 1.0);
    add("z", 9.0);
    // With ship descending, "a" at 1.0 goes to the bottom and "z" at 9.0 to the top.
    EXPECT_EQ(column(m_table, 0), (std::vector<std::string>{"z", "c", "b", "a"}));
}

TEST(ResultsTableSelection, FollowsRowsThroughSortAndGoesWithClear)
{
    ResultsTable table;
    for (const char* name : {"c", "a", "b", "d"})
        table.appendQuote(quote(name, 1.0), 0.0);
    table.setRowSelected(0, true); // "c"
    table.setRowSelected(3, true); // "d"
    // Row 9 does not exist, so the call adds nothing to the selection.
    table.setRowSelected(9, true);
    table.sortByColumn(ResultRow::ServiceColumn);
    // After sorting to a, b, c, d, the selected "c" and "d" sit at rows 2 and 3.
    EXPECT_EQ(table.selectedRows(), (std::vector<int>{2, 3}));
    table.setRowSelected(3, false);
    EXPECT_EQ(table.selectedRows(), (std::vector<int>{2}));
    table.clear();
    table.appendQuote(quote("e", 1.0), 0.0);
    // The new row after clear starts unselected, and no old selection comes back.
    EXPECT_TRUE(table.selectedRows().empty());
}

TEST(ResultsTableListener, SeesEachRowCompleteAndInOrder)
{
    ResultsTable table;
    std::vector<std::string> seen;
    table.setChangeListener([&](const ResultsTable::ChangeNotice& notice) {
        if (notice.change == ResultsTable::Change::RowAppended) {
            // The notice comes after the row is in the table, as its last row, with its record
            // already set.
            ASSERT_EQ(notice.row, table.rowCount() - 1);
            ASSERT_TRUE(table.rowRecord(notice.row));
            seen.push_back(table.cellText(notice.row, ResultRow::TotalColumn).toStdString());
        } else {
            seen.push_back(notice.change == ResultsTable::Change::Cleared ? "cleared" : "sorted");
        }
    });
    table.appendQuote(quote("a", 2.0), 0.0);
    table.appendQuote(quote("b", 1.0), 0.0);
    table.sortByColumn(ResultRow::TotalColumn);
    table.clear();
    // Sort and clear each send one notice, which carries no row text.
    EXPECT_EQ(seen, (std::vector<std::string>{"2.00   ", "1.00   ", "sorted", "cleared"}));
}

// A view on another thread gets each change late; the notices alone, applied in order, must give
// the table as it is, and a view that starts late must find its place through state().
TEST(ResultsTableListener, NoticesLetAViewMirrorTheTable)
{
    ResultsTable table;
    std::vector<ResultsTable::ChangeNotice> notices;
    table.setChangeListener(
        [&](const ResultsTable::ChangeNotice& notice) { notices.push_back(notice); });
    table.appendQuote(quote("b", 2.0), 0.0);
    // Taken after the first append, so its generation is 1.
    const ResultsTable::State early = table.state();
    table.appendQuote(quote("a", 1.0), 0.0);
    table.setRowSelected(0, true);
    table.sortByColumn(ResultRow::ServiceColumn);
    table.appendQuote(quote("c", 3.0), 0.0);

    std::uint64_t generation = 0;
    for (const ResultsTable::ChangeNotice& notice : notices) {
        // Every change, including a selection change, raises the generation by exactly one.
        EXPECT_EQ(notice.generation, generation + 1) << "every change counts exactly once";
        generation = notice.generation;
    }
    EXPECT_EQ(generation, table.generation());

    // A mirror that began from the early state and follows the notices after it.
    std::vector<QString> mirror;
    for (const ResultRow& row : early.rows)
        mirror.push_back(row.cells[ResultRow::ServiceColumn]);
    std::uint64_t seen = early.generation;
    for (const ResultsTable::ChangeNotice& notice : notices) {
        // Replayed here: notice 1 is skipped and notice 2 appends "a" to [b]. The selection at 3
        // is passed over. The sort at 4 reloads the full current state [a, b, c] at generation 5,
        // so the append at 5 is skipped.
        if (notice.generation <= seen)
            continue; // already in the state the mirror last took
        // An append is applied only when it directly follows what the mirror holds. Any gap falls
        // through to a reload.
        if (notice.change == ResultsTable::Change::RowAppended && notice.generation == seen + 1) {
            ASSERT_EQ(notice.row, static_cast<int>(mirror.size()));
            EXPECT_TRUE(notice.appended.record);
            mirror.push_back(notice.appended.cells[ResultRow::ServiceColumn]);
            seen = notice.generation;
        } else if (notice.change == ResultsTable::Change::SelectionChanged) {
            seen = notice.generation;
        } else {
            // Sorts, inserts, clears and gaps cannot be replayed from the notice alone, so the
            // mirror copies the whole current state.
            const ResultsTable::State now = table.state();
            mirror.clear();
            for (const ResultRow& row : now.rows)
                mirror.push_back(row.cells[ResultRow::ServiceColumn]);
            seen = now.generation;
        }
    }
    EXPECT_EQ(mirror, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"),
                                            QStringLiteral("c")}));
}

} // namespace
