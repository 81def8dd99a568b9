/*
 * Holds the quotes of one order and takes every cell and title from ResultsModel's shared
 * functions, so the rows appear as the results table shows them; setRows replaces all rows at
 * once.
 */
#include "app/OrderQuotesModel.h"

#include "app/ResultsModel.h"
#include "query/ResultsTable.h"

#include <utility>

void OrderQuotesModel::setRows(std::vector<ResultRow> rows)
{
    // The reset tells views before and after the swap, so no view reads indexes into the old rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int OrderQuotesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int OrderQuotesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ResultsTable::columnCount();
}

QVariant OrderQuotesModel::data(const QModelIndex& index, int role) const
{
    // An index that is invalid or that belongs to another model gives an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return ResultsModel::cellData(m_rows[static_cast<std::size_t>(index.row())], index.column(),
                                  role);
}

QVariant OrderQuotesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows have no titles; only columns have them.
    return orientation == Qt::Horizontal ? ResultsModel::titleData(section, role) : QVariant();
}
