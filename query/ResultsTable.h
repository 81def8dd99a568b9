#pragma once

#include "query/ColumnDefinition.h"
#include "query/ResultRow.h"
#include <quotera/rate_query.h>

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The results of a query run: a title row (the column definitions) and one row per quote.
//
// Thread-safe: one lock serialises every change and every read, so rows appended by several
// module workers never interleave and a row is complete before anyone can see it. Row indexes
// count quote rows only, from 0; the title row is columnTitle(). A reader that needs several
// consistent reads takes snapshot(), or calls them from the change listener.
class ResultsTable
{
public:
    enum class Change
    {
        RowAppended,      // row = index of the new row (always the last one)
        RowInserted,      // row = index of the new row, put in its sorted place before the end
        Cleared,          // row = -1
        Sorted,           // row = -1
        SelectionChanged, // row = -1
    };
    // What a view needs to follow one change without reading the table again. Every change adds
    // exactly 1 to the table's generation, so a view that mirrors the table on another thread
    // (a Qt model fed through a queued connection) applies a notice only when it is the next one
    // it expects, and otherwise takes state() afresh and drops the notices that state() already
    // covers.
    struct ChangeNotice
    {
        Change change = Change::Cleared;
        int row = -1;                 // RowAppended, RowInserted: index of the new row
        std::uint64_t generation = 0; // the table's generation after this change
        ResultRow appended;           // RowAppended, RowInserted: a copy of the new row
    };
    // Called after each change, on the thread that made it, with the table still locked: the
    // listener may read the table (the lock is recursive) and sees exactly the state the change
    // produced, but must not wait for another thread that uses the table. Notices reach the
    // listener in the order of their generations.
    using ChangeListener = std::function<void(const ChangeNotice& notice)>;

    // Rows and generation, read in one go.
    struct State
    {
        std::uint64_t generation = 0;
        std::vector<ResultRow> rows;
    };

    enum class SortOrder
    {
        None,
        Ascending,
        Descending,
    };

    ResultsTable() = default;
    ResultsTable(const ResultsTable&) = delete;
    ResultsTable& operator=(const ResultsTable&) = delete;

    // Replaces the listener; an empty function removes it.
    void setChangeListener(ChangeListener listener);

    // Columns: their titles.
    static int columnCount() { return ResultRow::kColumnCount; }
    static QString columnTitle(int column);
    // The title row: every column's title, in column order.
    static std::array<QString, ResultRow::kColumnCount> columnTitles();

    // Quote rows.
    int rowCount() const;
    // Empty text for a row or column out of range.
    QString cellText(int row, int column) const;
    // Null for a row out of range.
    std::shared_ptr<const RateQuery> rowRecord(int row) const;
    // A copy of every row, in table order.
    std::vector<ResultRow> snapshot() const;
    State state() const;
    // 0 for a new table; one more after every change.
    std::uint64_t generation() const;

    // Adds the quote and returns its row: at the end while the table is unsorted, otherwise in
    // its sorted place after the rows that compare equal to it, so a sort chosen once holds for
    // the rows of every later run. A reason marks the quote's insurance as unknown
    // (ResultRow::insuranceUnknown).
    int appendQuote(const RateQuery& record, double fee,
                    const QString& insuranceUnknownReason = QString());
    // Removes every quote row and its record copy.
    void clear();

    // Sorts by column: ascending, or reversed when the same column was the last one sorted.
    // Rows that compare equal keep their order. Returns the order now in effect. Out-of-range
    // columns change nothing and return SortOrder::None.
    SortOrder sortByColumn(int column);
    // The sort in effect: its column (-1 for none) and order. It outlives clear().
    int sortColumn() const;
    SortOrder sortOrder() const;
    // <0, 0, >0: columns 0 to 2 compare their texts byte by byte (UTF-8, case-sensitive, so
    // upper-case before lower-case); columns 3 to 6 compare the exact amounts of the cells
    // (AmountFormat::cents), so 3.05 comes before 3.52.
    static int compareCells(int column, const QString& left, const QString& right);

    // Row selection for the exports; it moves with its rows when sorted and goes with them when
    // cleared.
    void setRowSelected(int row, bool selected);
    void clearSelection();
    // The selected rows, in table order.
    std::vector<int> selectedRows() const;

private:
    void notify(Change change, int row = -1);
    // Whether left goes before right in the sort in effect.
    bool sortsBefore(const ResultRow& left, const ResultRow& right) const;

    mutable std::recursive_mutex m_mutex;
    std::vector<ResultRow> m_rows;
    std::uint64_t m_generation = 0;
    int m_sortColumn = -1;
    SortOrder m_sortOrder = SortOrder::None;
    ChangeListener m_listener;
};
