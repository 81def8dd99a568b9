#include "app/ResultsView.h"

#include "app/AddressNotice.h"
#include "app/ColumnFit.h"
#include "app/ResultsModel.h"
#include "record/CarrierText.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyle>

#include <limits>

ResultsView::ResultsView(ResultsTable& table, ResultsModel& model, QWidget* parent)
    : QTableView(parent), m_table(table), m_model(model)
{
    setModel(&model);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab leaves the grid for the next control, as in any dialog.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    // The columns fill the grid beside the scroll bar, so the bar coming with the rows never
    // pushes the last column out of sight.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView* titles = horizontalHeader();
    titles->setHighlightSections(false);
    titles->setSectionsClickable(true);
    titles->setSortIndicatorShown(false);
    titles->setStretchLastSection(false);
    titles->setMinimumSectionSize(0);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(&model, &ResultsModel::columnWidthsChanged, this, &ResultsView::applyWidths);
    connect(&model, &QAbstractItemModel::modelReset, this, &ResultsView::applyWidths);
    connect(titles, &QHeaderView::sectionClicked, this, &ResultsView::sortBy);
    connect(this, &QAbstractItemView::doubleClicked, this, &ResultsView::openDetailPage);
    connect(&model, &QAbstractItemModel::modelReset, this, &ResultsView::takeSelectionBack);
    // The arrow shows the table's sort, which holds for new rows too, and goes when it does.
    connect(&model, &QAbstractItemModel::modelReset, this, &ResultsView::showSortIndicator);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ResultsView::passSelectionOn);
    applyWidths();
}

int ResultsView::clientWidth() const
{
    // Worked out rather than read from the viewport, which gets its size only once shown.
    return width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
}

void ResultsView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    m_model.setClientWidth(clientWidth());
    applyWidths();
}

std::vector<int> ResultsView::leastWidths() const
{
    // Amounts are never cut; a text column keeps room for the first word of its title.
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    std::vector<int> widths;
    for (int column = 0; column < ResultsTable::columnCount(); ++column) {
        if (column >= ResultRow::AdditionalColumn) {
            widths.push_back(std::numeric_limits<int>::max());
            continue;
        }
        const QString firstWord = ResultsTable::columnTitle(column).section(QLatin1Char(' '), 0, 0);
        widths.push_back(metrics.horizontalAdvance(firstWord) + margins);
    }
    return widths;
}

void ResultsView::applyWidths()
{
    // The table's widths fitted to the grid as it is now, so that no column is out of sight.
    const std::vector<int> widths =
        ColumnFit::fitted(m_model.columnWidths(), clientWidth(), leastWidths());
    QHeaderView* titles = horizontalHeader();
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        const int width = widths[static_cast<std::size_t>(column)];
        titles->setSectionHidden(column, width <= 0);
        if (width > 0)
            titles->resizeSection(column, width);
    }
}

void ResultsView::sortBy(int column)
{
    m_table.sortByColumn(column);
    showSortIndicator();
}

void ResultsView::showSortIndicator()
{
    const int column = m_table.sortColumn();
    const ResultsTable::SortOrder order = m_table.sortOrder();
    QHeaderView* titles = horizontalHeader();
    const bool sorted = column >= 0 && order != ResultsTable::SortOrder::None;
    titles->setSortIndicatorShown(sorted);
    if (sorted)
        titles->setSortIndicator(column, order == ResultsTable::SortOrder::Ascending
                                             ? Qt::AscendingOrder
                                             : Qt::DescendingOrder);
}

void ResultsView::openDetailPage(const QModelIndex& index)
{
    const std::shared_ptr<const RateQuery> record = m_model.recordAt(index.row());
    if (!record)
        return;
    AddressNotice::openWebAddress(CarrierText::field(record->quote.detailLink), this);
}

void ResultsView::passSelectionOn()
{
    if (m_takingSelection)
        return;
    const QItemSelectionModel* selection = selectionModel();
    for (int row = 0; row < m_model.rowCount(); ++row)
        m_table.setRowSelected(row, selection->isSelected(m_model.index(row, 0)));
}

void ResultsView::takeSelectionBack()
{
    QItemSelection rows;
    for (const int row : m_table.selectedRows()) {
        if (row < m_model.rowCount())
            rows.select(m_model.index(row, 0), m_model.index(row, ResultsTable::columnCount() - 1));
    }
    m_takingSelection = true;
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    m_takingSelection = false;
}
