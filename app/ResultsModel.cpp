#include "app/ResultsModel.h"

#include "app/PlainToolTip.h"

#include <utility>

namespace {

QString insuranceUnknownNote(const ResultRow& row, const QString& cell)
{
    QString note = QStringLiteral("Insurance unknown: the carrier did not say what insuring this "
                                  "parcel costs, so Total leaves it out.");
    if (!row.insuranceUnknownReason.isEmpty())
        note += QStringLiteral("\nWhy: ") + row.insuranceUnknownReason;
    const QString text = cell.trimmed();
    return text.isEmpty() ? note : text + QStringLiteral("\n\n") + note;
}

} // namespace

ResultsModel::ResultsModel(ResultsTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table)
{
    // The listener first, then the state: a change in between is posted, and ignored when it
    // arrives because the state already holds it.
    m_table.setChangeListener([this](const ResultsTable::ChangeNotice& notice) {
        QMetaObject::invokeMethod(
            this, [this, notice] { apply(notice); }, Qt::QueuedConnection);
    });
    ResultsTable::State state = m_table.state();
    m_rows = std::move(state.rows);
    m_generation = state.generation;
}

ResultsModel::~ResultsModel()
{
    // Waits for a listener call in progress on a worker; none starts after this.
    m_table.setChangeListener({});
}

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ResultsTable::columnCount();
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return cellData(m_rows[static_cast<std::size_t>(index.row())], index.column(), role);
}

QVariant ResultsModel::cellData(const ResultRow& row, int column, int role)
{
    const QString& cell = row.cells[column];
    const bool amount = column >= ResultRow::AdditionalColumn;
    switch (role) {
    case Qt::DisplayRole:
        // A price whose insurance is unknown must not pass for a complete one.
        if (row.insuranceUnknown && column == ResultRow::InsuranceColumn)
            return QStringLiteral("?");
        // Amounts stand right-aligned, without the blanks that pad them in the copies.
        return amount ? cell.trimmed() : cell;
    case Qt::ToolTipRole:
        // The cell whole where its column is too narrow for it, as the carrier wrote it, and
        // why the row's insurance is unknown wherever the mouse rests on the row.
        return PlainToolTip::of(row.insuranceUnknown ? insuranceUnknownNote(row, cell) : cell);
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignVCenter | (amount ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    return titleData(section, role);
}

QVariant ResultsModel::titleData(int section, int role)
{
    if (section < 0 || section >= ResultsTable::columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(
            Qt::AlignVCenter |
            (section >= ResultRow::AdditionalColumn ? Qt::AlignRight : Qt::AlignLeft));
    if (role != Qt::DisplayRole)
        return {};
    return ResultsTable::columnTitle(section);
}

std::shared_ptr<const RateQuery> ResultsModel::recordAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)].record;
}

void ResultsModel::setExtraColumns(bool extraColumns)
{
    changeWidths([extraColumns](ColumnWidths& widths) { widths.setExtraColumns(extraColumns); });
}

void ResultsModel::setClientWidth(int clientWidthPx)
{
    m_widths.setClientWidth(clientWidthPx);
}

void ResultsModel::apply(const ResultsTable::ChangeNotice& notice)
{
    using Change = ResultsTable::Change;
    const bool added = notice.change == Change::RowAppended || notice.change == Change::RowInserted;
    // Every row that came or went stretches the columns once, also when a reload has already
    // shown it.
    if (added || notice.change == Change::Cleared)
        changeWidths([](ColumnWidths& widths) { widths.rowsChanged(); });
    if (notice.generation <= m_generation)
        return;
    const bool next = notice.generation == m_generation + 1;
    if (next && added && notice.row >= 0 && notice.row <= static_cast<int>(m_rows.size())) {
        beginInsertRows(QModelIndex(), notice.row, notice.row);
        m_rows.insert(m_rows.begin() + notice.row, notice.appended);
        m_generation = notice.generation;
        endInsertRows();
    } else if (next && notice.change == Change::SelectionChanged) {
        m_generation = notice.generation;
    } else {
        reload();
    }
}

void ResultsModel::reload()
{
    ResultsTable::State state = m_table.state();
    beginResetModel();
    m_rows = std::move(state.rows);
    m_generation = state.generation;
    endResetModel();
}

template <typename Change> void ResultsModel::changeWidths(Change change)
{
    const std::vector<int> before = m_widths.widths();
    change(m_widths);
    if (m_widths.widths() != before)
        emit columnWidthsChanged();
}
