/*
 * Keeps the quote rows of a query run behind one recursive lock, in arrival order or in the order
 * of the sort last chosen. appendQuote builds a row outside the lock, then inserts it at the place
 * the current sort gives it. sortByColumn re-sorts every row with the same sortsBefore test, so
 * inserted rows and re-sorted rows agree on order. Every change ends with notify, called while
 * still locked, which raises the generation and hands the listener a notice. Readers copy cells,
 * rows or the whole state under the same lock.
 */
#include "query/ResultsTable.h"

#include "query/AmountFormat.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// Columns from this one on compare by amount in cents; the columns before it compare their UTF-8
// bytes.
constexpr int kFirstAmountColumn = ResultRow::AdditionalColumn;

bool isColumn(int column)
{
    return column >= 0 && column < ResultRow::kColumnCount;
}

// Returns -1, 0 or 1 from the byte order of the UTF-8 encodings, so "Zeta" sorts before "alpha"
// because 'Z' is 0x5A and 'a' is 0x61.
int compareBytes(const QString& left, const QString& right)
{
    const QByteArray leftBytes = left.toUtf8();
    const QByteArray rightBytes = right.toUtf8();
    // char_traits<char> compares as unsigned char, like memcmp.
    const int result = std::string_view(leftBytes.constData(), leftBytes.size())
                           .compare(std::string_view(rightBytes.constData(), rightBytes.size()));
    // Reduces compare's result to its sign, so callers only ever get -1, 0 or 1.
    return (result > 0) - (result < 0);
}

} // namespace

void ResultsTable::setChangeListener(ChangeListener listener)
{
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

QString ResultsTable::columnTitle(int column)
{
    // A function-local static, built on the first call and shared by every later call, including
    // those from columnTitles.
    static const std::vector<ColumnDefinition> columns = ColumnDefinition::standardColumns(false);
    return isColumn(column) ? columns[column].title : QString();
}

std::array<QString, ResultRow::kColumnCount> ResultsTable::columnTitles()
{
    std::array<QString, ResultRow::kColumnCount> titles;
    for (int column = 0; column < ResultRow::kColumnCount; ++column)
        titles[static_cast<std::size_t>(column)] = columnTitle(column);
    return titles;
}

int ResultsTable::rowCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_rows.size());
}

QString ResultsTable::cellText(int row, int column) const
{
    std::lock_guard lock(m_mutex);
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !isColumn(column))
        return QString();
    return m_rows[row].cells[column];
}

std::shared_ptr<const RateQuery> ResultsTable::rowRecord(int row) const
{
    std::lock_guard lock(m_mutex);
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return m_rows[row].record;
}

std::vector<ResultRow> ResultsTable::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_rows;
}

ResultsTable::State ResultsTable::state() const
{
    std::lock_guard lock(m_mutex);
    return State{m_generation, m_rows};
}

std::uint64_t ResultsTable::generation() const
{
    std::lock_guard lock(m_mutex);
    return m_generation;
}

int ResultsTable::appendQuote(const RateQuery& record, double fee,
                              const QString& insuranceUnknownReason)
{
    // Formatted before locking: the lock is held only to put the finished row in place.
    ResultRow row = ResultRow::fromQuote(record, fee, insuranceUnknownReason);
    std::lock_guard lock(m_mutex);
    auto place = m_rows.end();
    // The default place is the end, so an unsorted table keeps arrival order. With a sort,
    // upper_bound goes past every row that compares equal, which matches stable_sort: with
    // ascending amounts 3.05, 3.52, 3.52, a new 3.52 lands at index 3, the end, and is reported as
    // RowAppended.
    if (m_sortOrder != SortOrder::None)
        place = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                 [this](const ResultRow& left, const ResultRow& right) {
                                     return sortsBefore(left, right);
                                 });
    const bool atEnd = place == m_rows.end();
    // The index is taken before the insert, because the insert invalidates place.
    const int index = static_cast<int>(place - m_rows.begin());
    m_rows.insert(place, std::move(row));
    // The notice comes after the insert, so notify can copy the new row from m_rows at index.
    notify(atEnd ? Change::RowAppended : Change::RowInserted, index);
    return index;
}

void ResultsTable::clear()
{
    std::lock_guard lock(m_mutex);
    // The sort column and order are kept, so rows appended after a clear still go to their sorted
    // place.
    m_rows.clear();
    notify(Change::Cleared);
}

ResultsTable::SortOrder ResultsTable::sortByColumn(int column)
{
    // An out-of-range column returns before locking, with no notice and no change to the
    // generation.
    if (!isColumn(column))
        return SortOrder::None;
    std::lock_guard lock(m_mutex);
    // Only sorting the same column again while it is ascending flips it to descending; a
    // descending column sorted again returns to ascending, and any other column starts ascending.
    const bool reverse = column == m_sortColumn && m_sortOrder == SortOrder::Ascending;
    m_sortColumn = column;
    m_sortOrder = reverse ? SortOrder::Descending : SortOrder::Ascending;
    // Stable, so equal rows keep their order; selection flags live in the rows and move with them.
    std::stable_sort(
        m_rows.begin(), m_rows.end(),
        [this](const ResultRow& left, const ResultRow& right) { return sortsBefore(left, right); });
    // Sent even when no row moved, so a view always learns the new sort.
    notify(Change::Sorted);
    return m_sortOrder;
}

int ResultsTable::sortColumn() const
{
    std::lock_guard lock(m_mutex);
    return m_sortColumn;
}

ResultsTable::SortOrder ResultsTable::sortOrder() const
{
    std::lock_guard lock(m_mutex);
    return m_sortOrder;
}

bool ResultsTable::sortsBefore(const ResultRow& left, const ResultRow& right) const
{
    // Only reached once a sort is set (appendQuote checks, sortByColumn sets it first), so
    // m_sortColumn is a valid index here.
    const int order =
        compareCells(m_sortColumn, left.cells[m_sortColumn], right.cells[m_sortColumn]);
    // Descending swaps the test instead of negating the comparison, so equal cells still give
    // false both ways and keep their order.
    return m_sortOrder == SortOrder::Descending ? order > 0 : order < 0;
}

int ResultsTable::compareCells(int column, const QString& left, const QString& right)
{
    if (column < kFirstAmountColumn)
        return compareBytes(left, right);
    // Both texts are turned into whole cents, so "3.05" (305) sorts before "3.52" (352) and "9.99"
    // (999) before "10.00" (1000), the reverse of their byte order.
    const std::int64_t leftCents = AmountFormat::cents(left);
    const std::int64_t rightCents = AmountFormat::cents(right);
    return (leftCents > rightCents) - (leftCents < rightCents);
}

void ResultsTable::setRowSelected(int row, bool selected)
{
    std::lock_guard lock(m_mutex);
    // An unchanged flag returns without a notice, so the generation only moves on a real change.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[row].selected == selected)
        return;
    m_rows[row].selected = selected;
    notify(Change::SelectionChanged);
}

void ResultsTable::clearSelection()
{
    std::lock_guard lock(m_mutex);
    for (ResultRow& row : m_rows)
        row.selected = false;
    // Notifies even when no row was selected.
    notify(Change::SelectionChanged);
}

std::vector<int> ResultsTable::selectedRows() const
{
    std::lock_guard lock(m_mutex);
    std::vector<int> selected;
    // Indexes follow the current table order, so they change after a sort.
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].selected)
            selected.push_back(static_cast<int>(row));
    }
    return selected;
}

void ResultsTable::notify(Change change, int row)
{
    // Counted with or without a listener, so a listener set later still finds its place.
    ++m_generation;
    // The generation is already raised, so later notices carry the right number even without a
    // listener.
    if (!m_listener)
        return;
    ChangeNotice notice;
    notice.change = change;
    notice.row = row;
    notice.generation = m_generation;
    if (change == Change::RowAppended || change == Change::RowInserted)
        notice.appended = m_rows[static_cast<std::size_t>(row)];
    // A copy, so that a listener may replace itself.
    const ChangeListener listener = m_listener;
    // Runs with m_mutex still held; the recursive lock is what lets the listener read the table.
    listener(notice);
}
