#pragma once

#include <QObject>

#include <chrono>

class ExportCommands;
class OrderListWindow;
class QMenu;
class QWidget;

// How an order list reaches its window from the main window: "Quote an &Order List..." in the
// window's menu (Ctrl+L), a .csv file dropped on the window, or a file named on the command
// line. The order list window is made when first needed and closed with the main window.
class OrderListOpener : public QObject
{
    Q_OBJECT

public:
    OrderListOpener(QWidget& mainWindow, QMenu& menu, ExportCommands& exports);

    void chooseAndOpen();
    void openFile(const QString& path);
    // The order list window; null until a list was opened.
    OrderListWindow* listWindow() const { return m_window; }
    // Stops every list and says whether no order is in a carrier's hands any more, within
    // timeout.
    bool waitForRuns(std::chrono::milliseconds timeout);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OrderListWindow& window();

    QWidget& m_mainWindow;
    ExportCommands& m_exports;
    OrderListWindow* m_window = nullptr;
};
