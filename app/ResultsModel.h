#pragma once

#include "query/ResultsTable.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <vector>

// The results table as a Qt item model, for a view on the window's thread.
//
// The table changes on module workers as well; its listener only posts each change to this
// model's thread (queued even from this thread, so their order is kept), and the model applies
// them here. It keeps the generation of the table it mirrors: a change it has already seen is
// ignored, a new row that is the very next change is added, in its place, from the copy the
// change carries, and anything else (a clear, a sort, a gap) reloads the whole table at once.
class ResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The table must outlive the model.
    explicit ResultsModel(ResultsTable& table, QObject* parent = nullptr);
    ~ResultsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The record copy of a row as shown; null for a row out of range.
    std::shared_ptr<const RateQuery> recordAt(int row) const;
    // The column widths in pixels as last seen (0: hidden).
    const std::vector<int>& columnWidths() const { return m_widths; }

signals:
    void columnWidthsChanged();

private:
    void apply(const ResultsTable::ChangeNotice& notice);
    void reload();
    void refreshWidths(std::vector<int> widths);

    ResultsTable& m_table;
    std::vector<ResultRow> m_rows;
    std::vector<int> m_widths;
    std::uint64_t m_generation = 0;
};
