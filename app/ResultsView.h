#pragma once

#include <QTableView>

#include <vector>

class ResultsModel;
class ResultsTable;

// The grid of the results table: grid lines, whole rows selected, nothing editable, the column
// widths the table sets fitted to the grid's width, and a click on a title sorting the table by
// that column; the title's arrow shows the sort in effect, which new rows keep. A double-click on a
// quote row opens its detail page; the title row has none. The rows selected here are the table's
// row selection, which the exports read; after a reload (a sort, a clear) the grid takes the
// selection back from the table, where it moved with its rows.
class ResultsView : public QTableView
{
    Q_OBJECT

public:
    ResultsView(ResultsTable& table, ResultsModel& model, QWidget* parent = nullptr);

    // The width the visible columns are stretched to: the grid's inside, less the scroll bar.
    int clientWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWidths();
    std::vector<int> leastWidths() const;
    void sortBy(int column);
    void showSortIndicator();
    void openDetailPage(const QModelIndex& index);
    void passSelectionOn();
    void takeSelectionBack();

    ResultsTable& m_table;
    ResultsModel& m_model;
    // Set while the grid follows the table, so that its own selection changes are not passed on.
    bool m_takingSelection = false;
};
