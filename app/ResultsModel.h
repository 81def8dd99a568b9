#pragma once

#include "app/ColumnWidths.h"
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
//
// It also holds the grid's column widths, stretched each time a row comes or the rows go.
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

    // A quote's cell and the title of a column as any view of quotes shows them.
    static QVariant cellData(const ResultRow& row, int column, int role);
    static QVariant titleData(int section, int role);

    // The record copy of a row as shown; null for a row out of range.
    std::shared_ptr<const RateQuery> recordAt(int row) const;
    // The column widths in pixels (0: hidden); columnWidthsChanged() tells when they change.
    const std::vector<int>& columnWidths() const { return m_widths.widths(); }
    // Shows or hides columns 2 and 3 (ColumnWidths::setExtraColumns).
    void setExtraColumns(bool extraColumns);
    // The width the view has to fill, for stretching the columns when rows come or go.
    void setClientWidth(int clientWidthPx);

signals:
    void columnWidthsChanged();

private:
    void apply(const ResultsTable::ChangeNotice& notice);
    void reload();
    // Applies a change to the widths and says so when it changed them.
    template <typename Change> void changeWidths(Change change);

    ResultsTable& m_table;
    std::vector<ResultRow> m_rows;
    ColumnWidths m_widths;
    std::uint64_t m_generation = 0;
};
