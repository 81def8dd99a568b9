#pragma once

#include "batch/BatchEntry.h"
#include "batch/OrderList.h"
#include "query/ResultRow.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

// The orders of a list as a table, one row per order in the list's order, filled in as the
// session hands the orders on. Amounts are shown as the results table shows them and sorted
// (through kSortRole) by their exact value; a view's sorting never reorders what entries()
// gives the exports.
class OrderListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        OrderColumn,
        DestinationColumn,
        ServiceColumn,
        TotalColumn,
        QuotesColumn,
        StateColumn,
        kColumnCount,
    };

    enum class State
    {
        Waiting,
        Quoting,
        Done,
        NoQuote,
        Skipped,
        Cancelled, // the list was stopped before the order had its quotes
    };

    // What a sorting proxy compares: numbers for amounts and counts, texts without case.
    static constexpr int kSortRole = Qt::UserRole;

    struct Order
    {
        OrderList::Order listed;
        State state = State::Waiting;
        BatchEntry entry; // as the session handed it on, once it did
        std::optional<ResultRow> cheapest;
    };

    struct Progress
    {
        int total = 0;
        int finished = 0;     // done, without a quote or skipped
        int withoutQuote = 0; // without a quote or skipped
    };

    explicit OrderListModel(const OrderList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void markStarted(long sequence);
    void setEntry(const BatchEntry& entry);
    // Every order still waiting or quoting: the list was stopped.
    void markCancelled();

    const Order& order(int row) const { return m_orders[static_cast<std::size_t>(row)]; }
    Progress progress() const { return m_progress; }
    // The cheapest quote of each given order that has one, in the order given.
    std::vector<ResultRow> cheapestOf(const std::vector<int>& rows) const;
    // The finished orders' entries (skipped rows too) in the list's order, each with every quote or
    // its cheapest.
    std::vector<BatchEntry> entries(bool cheapestOnly) const;

    static QString stateText(const Order& order);

private:
    QVariant display(const Order& order, int column) const;
    QVariant sortKey(const Order& order, int column) const;
    void changed(long sequence);

    std::vector<Order> m_orders;
    Progress m_progress;
};
