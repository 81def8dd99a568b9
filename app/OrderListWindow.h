#pragma once

#include "batch/OrderList.h"

#include <QElapsedTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class BatchListRun;
struct BatchEntry;
class ExportCommands;
class OrderListModel;
class OrderQuotesModel;
class QLabel;
class QMimeData;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The order list window: one row per order of a list, filled in as the orders are quoted, the
// progress with the time left, every quote of the order selected below, and the list's quotes
// saved as the command line writes them or copied as the main window copies its table. Closing
// it stops the quoting.
class OrderListWindow : public QWidget
{
    Q_OBJECT

public:
    // exports: the main window's, which puts copies on the clipboard.
    OrderListWindow(ExportCommands& exports, QWidget* parent = nullptr);
    ~OrderListWindow() override;

    // Asks for a file ("*.csv") in the folder last used, and opens it.
    void chooseAndOpen();
    // Opens the list and starts quoting it, after asking whether a list still being quoted may
    // be stopped. A list that cannot be used is named in the window's message line.
    void openFile(const QString& path);
    // The clipboard's text as a list, comma- or tab-separated with its header row.
    void pasteList();
    void cancel();
    // The list's quotes as the command line's CSV: every quote, or the cheapest of each order.
    // False, with the reason in the message line, when the file cannot be written.
    bool saveCsv(const QString& path, bool cheapestOnly);
    // Asks where, and whether every quote or the cheapest of each order.
    void chooseAndSave();
    // The cheapest quote of each selected order (each order when none is selected).
    void copySelected(Qt::KeyboardModifiers modifiers);

    bool isQuoting() const;
    // Whether no order of any list is in a carrier's hands any more, within timeout.
    bool waitForRuns(std::chrono::milliseconds timeout);

    // The local .csv file among dropped things; empty when there is none.
    static QString droppedList(const QMimeData* data);

    // The folder lists were last opened from or saved to ("ListFolder").
    static QString lastFolder();
    static void rememberFolder(const QString& file);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void makeControls();
    void open(std::optional<OrderList> list, const QString& error);
    bool mayReplaceRun();
    void showOrder(const QModelIndex& current);
    void takeEntry(const BatchEntry& entry);
    void runFinished(bool cancelled, const QStringList& notQuoted);
    void showProgress();
    void showMessage(const QString& text);
    void fitOrderColumns();
    void widenColumnsFor(int row);
    int widestColumn() const;
    std::vector<int> selectedOrders() const;

    ExportCommands& m_exports;
    std::unique_ptr<OrderListModel> m_model;
    std::unique_ptr<BatchListRun> m_run;
    // Stopped runs whose orders may still be inside a carrier's page: kept until the end.
    std::vector<std::unique_ptr<BatchListRun>> m_stoppedRuns;
    QSortFilterProxyModel* m_sorted = nullptr;
    OrderQuotesModel* m_quotes = nullptr;
    QTableView* m_orderView = nullptr;
    QTableView* m_quoteView = nullptr;
    QLabel* m_quotesCaption = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_copy = nullptr;
    QElapsedTimer m_elapsed;
    bool m_cancelled = false;
    int m_notQuoted = 0;
};
