/*
 * A table model for an order list quoted as a batch, with one row per listed order in list order.
 * Each order starts as Waiting. markStarted moves it to Quoting, setEntry stores a BatchEntry
 * result with its final state, and markCancelled ends every order still waiting or quoting. The
 * entry's sequence is used as the row index, and m_progress counts results as they arrive. data
 * serves the display text, tooltips, alignment and a separate sort key under kSortRole; entries
 * and cheapestOf hand finished results back.
 */
#include "app/OrderListModel.h"

#include "app/PlainToolTip.h"
#include "batch/OrderQuote.h"
#include "export/QuoteFields.h"
#include "query/OutcomeText.h"

#include <limits>

namespace {

// Cancelled is not a finished state, so setEntry can still fill an order after markCancelled has
// marked it.
bool isFinished(OrderListModel::State state)
{
    using State = OrderListModel::State;
    return state == State::Done || state == State::NoQuote || state == State::Skipped;
}

QString orderName(const OrderListModel::Order& order)
{
    const QString reference =
        order.entry.reference.isEmpty() ? order.listed.reference : order.entry.reference;
    return reference.isEmpty() ? QStringLiteral("line %1").arg(order.listed.line) : reference;
}

} // namespace

OrderListModel::OrderListModel(const OrderList& list, QObject* parent) : QAbstractTableModel(parent)
{
    m_orders.reserve(list.orders().size());
    // Each order starts as Waiting with an empty entry and no cheapest row; the total is fixed at
    // the list's size.
    for (const OrderList::Order& listed : list.orders())
        m_orders.push_back(Order{listed, State::Waiting, {}, std::nullopt});
    m_progress.total = static_cast<int>(m_orders.size());
}

int OrderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_orders.size());
}

int OrderListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QString OrderListModel::stateText(const Order& order)
{
    switch (order.state) {
    case State::Waiting:
        return QStringLiteral("Waiting");
    case State::Quoting:
        return QStringLiteral("Quoting");
    case State::Done:
        return QStringLiteral("Done");
    case State::NoQuote: {
        // The outcome details become one line by joining them with "; ". Empty details mean no
        // module reported any outcome.
        const QString reason = OutcomeText::plainDetails(order.entry.outcomes)
                                   .replace(QLatin1Char('\n'), QStringLiteral("; "));
        return reason.isEmpty() ? QStringLiteral("No quote: no carrier module is installed")
                                : QStringLiteral("No quote: ") + reason;
    }
    case State::Skipped:
        return QStringLiteral("Skipped: ") + order.entry.problem; // "line N: reason"
    case State::Cancelled:
        return QStringLiteral("Cancelled");
    }
    // Reached only for a value outside the enumerated states.
    return {};
}

QVariant OrderListModel::display(const Order& order, int column) const
{
    switch (column) {
    case OrderColumn:
        return orderName(order);
    case DestinationColumn:
        return order.entry.destination.isEmpty() ? order.listed.destination
                                                 : order.entry.destination;
    case ServiceColumn:
        return order.cheapest ? order.cheapest->cells[ResultRow::ServiceColumn] : QString();
    case TotalColumn:
        return order.cheapest ? order.cheapest->cells[ResultRow::TotalColumn].trimmed() : QString();
    case QuotesColumn:
        // The count is shown only for orders with a quoting result, so a Skipped or Cancelled
        // order shows nothing.
        return order.state == State::Done || order.state == State::NoQuote
                   ? QString::number(order.entry.rows.size())
                   : QString();
    case StateColumn:
        return stateText(order);
    default:
        return {};
    }
}

QVariant OrderListModel::sortKey(const Order& order, int column) const
{
    switch (column) {
    case TotalColumn: {
        // Orders without a total go after every amount.
        const std::optional<double> total =
            order.cheapest ? QuoteFields::fromRow(*order.cheapest).total : std::nullopt;
        // The total is read from the cheapest row through QuoteFields, so a row whose total cannot
        // be read also sorts last in ascending order.
        return total ? *total : std::numeric_limits<double>::max();
    }
    case QuotesColumn:
        return static_cast<qulonglong>(order.entry.rows.size());
    case StateColumn:
        // States sort by their enum order, not by their text.
        return static_cast<int>(order.state);
    default:
        // The remaining columns sort by case-folded display text, so the sort ignores case.
        return display(order, column).toString().toCaseFolded();
    }
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const
{
    // Invalid indexes are rejected here, before m_orders is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Order& order = m_orders[static_cast<std::size_t>(index.row())];
    // Total and Quotes are right-aligned as numbers, as their headers are too.
    const bool number = index.column() == TotalColumn || index.column() == QuotesColumn;
    switch (role) {
    case Qt::DisplayRole:
        return display(order, index.column());
    case Qt::ToolTipRole:
        return PlainToolTip::of(display(order, index.column()).toString());
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    case kSortRole:
        return sortKey(order, index.column());
    default:
        return {};
    }
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(
            Qt::AlignVCenter |
            (section == TotalColumn || section == QuotesColumn ? Qt::AlignRight : Qt::AlignLeft));
    if (role != Qt::DisplayRole)
        return {};
    static const QString titles[kColumnCount] = {
        QStringLiteral("Order"), QStringLiteral("Destination"), QStringLiteral("Cheapest Service"),
        QStringLiteral("Total"), QStringLiteral("Quotes"),      QStringLiteral("State"),
    };
    return titles[section];
}

void OrderListModel::changed(long sequence)
{
    // The sequence is the row, and every column of that row is refreshed.
    const int row = static_cast<int>(sequence);
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void OrderListModel::markStarted(long sequence)
{
    // Out-of-range sequences are ignored. Only a Waiting order moves to Quoting, so a late start
    // cannot reopen a finished or cancelled order.
    if (sequence < 0 || sequence >= static_cast<long>(m_orders.size()))
        return;
    Order& order = m_orders[static_cast<std::size_t>(sequence)];
    if (order.state != State::Waiting)
        return;
    order.state = State::Quoting;
    changed(sequence);
}

void OrderListModel::setEntry(const BatchEntry& entry)
{
    if (entry.sequence < 0 || entry.sequence >= static_cast<long>(m_orders.size()))
        return;
    Order& order = m_orders[static_cast<std::size_t>(entry.sequence)];
    // The first final result wins. A repeated entry for a finished order is ignored, so the
    // progress counts never count an order twice.
    if (isFinished(order.state))
        return;
    order.entry = entry;
    switch (entry.kind) {
    case BatchEntry::Kind::Quoted:
        order.state = State::Done;
        break;
    case BatchEntry::Kind::NoQuote:
        order.state = State::NoQuote;
        break;
    case BatchEntry::Kind::Unreadable:
        order.state = State::Skipped;
        break;
    case BatchEntry::Kind::NotQuoted:
        order.state = State::Cancelled;
        break;
    }
    // Only the first of the cheapest rows is kept for the Service and Total columns.
    const std::vector<ResultRow> cheapest = OrderQuote::cheapest(entry.rows);
    order.cheapest = cheapest.empty() ? std::nullopt : std::optional<ResultRow>(cheapest.front());
    // finished grows once per order, because finished orders returned above. withoutQuote counts
    // orders with no quote and skipped orders alike.
    if (isFinished(order.state))
        ++m_progress.finished;
    if (order.state == State::NoQuote || order.state == State::Skipped)
        ++m_progress.withoutQuote;
    changed(entry.sequence);
}

void OrderListModel::markCancelled()
{
    for (std::size_t at = 0; at < m_orders.size(); ++at) {
        Order& order = m_orders[at];
        // Finished orders keep their state; each order changed here is signalled on its own.
        if (order.state == State::Waiting || order.state == State::Quoting) {
            order.state = State::Cancelled;
            changed(static_cast<long>(at));
        }
    }
}

std::vector<ResultRow> OrderListModel::cheapestOf(const std::vector<int>& rows) const
{
    std::vector<ResultRow> cheapest;
    for (const int row : rows) {
        // Out-of-range rows and orders without a cheapest row are skipped, so the result can be
        // shorter than rows.
        if (row >= 0 && row < rowCount() && order(row).cheapest)
            cheapest.push_back(*order(row).cheapest);
    }
    return cheapest;
}

std::vector<BatchEntry> OrderListModel::entries(bool cheapestOnly) const
{
    std::vector<BatchEntry> entries;
    for (const Order& order : m_orders) {
        // As the command line writes a list: every order it finished, a skipped row included.
        if (order.state != State::Done && order.state != State::NoQuote &&
            order.state != State::Skipped)
            continue;
        BatchEntry entry = order.entry;
        if (cheapestOnly)
            entry.rows = OrderQuote::cheapest(entry.rows);
        entries.push_back(std::move(entry));
    }
    return entries;
}
