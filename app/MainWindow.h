#pragma once

#include "app/MainWindowControls.h"
#include "app/ResultsModel.h"
#include "app/RunController.h"
#include "query/ResultsTable.h"

#include <QWidget>

#include <memory>

class ClipboardWatcher;
class ExportCommands;
class GrabUndo;
class OrderListOpener;
class QMenu;
class RecentItemsBox;
class SettingsSession;
class ShipmentForm;
class StaleQuotes;
class TrayIcon;
class WindowStretch;

// The program's one window: the results table over the shipment form, the rates button and
// the command buttons, with the status line under them. The window can be made larger than
// its dialog size; the table takes the room. It lays them out and wires them; the
// form, the grid, the run and the status line do the work.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // startDirectory: the folder whose help/ holds the help pages.
    explicit MainWindow(const QString& startDirectory, QWidget* parent = nullptr);
    ~MainWindow() override;

    ShipmentForm& form() { return *m_form; }
    RunController& run() { return m_run; }
    ResultsTable& table() { return m_table; }
    // The table as the grid shows it, with its column widths.
    ResultsModel& resultsModel() { return m_model; }
    ClipboardWatcher& clipboardWatcher() { return *m_watcher; }
    TrayIcon& trayIcon() { return *m_tray; }
    ExportCommands& exportCommands() { return *m_exports; }
    OrderListOpener& orderLists() { return *m_orderLists; }
    // "E&xit": ends the program, hidden or not.
    void exitProgram();
    // As a click on the rates button.
    void pressRates();

    // Re-reads what the configuration may have changed: the home country (selected only when it
    // differs from the one last applied), the captions, "AutoGrab" and "ExtraCols".
    void rereadConfiguration();
    // "Con&fig": the configuration dialog, modal; what it changed is applied after it.
    void runConfiguration();

signals:
    void aboutRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setUpWindow(const SettingsSession& settings);
    void setUpMenu();
    void setUpTable(const SettingsSession& settings);
    void setUpForm(const SettingsSession& settings);
    void wire();
    void setUpClipboardWatcherAndTray(const SettingsSession& settings);
    void setUpGrabUndo();
    void wireExports();
    void showBusy(bool busy);
    void showRunEnded(const std::vector<ModuleOutcome>& outcomes);

    QString m_startDirectory;
    // "OCountry" as the form last selected it.
    QString m_appliedHomeCountry;
    // Declared in this order so that the run ends before the model goes, and the model before
    // the table it listens to.
    ResultsTable m_table;
    ResultsModel m_model{m_table};
    RunController m_run{m_table};
    MainWindowControls m_controls;
    ShipmentForm* m_form = nullptr;
    RecentItemsBox* m_recentItems = nullptr;
    QMenu* m_menu = nullptr;
    ClipboardWatcher* m_watcher = nullptr;
    GrabUndo* m_grabUndo = nullptr;
    TrayIcon* m_tray = nullptr;
    ExportCommands* m_exports = nullptr;
    OrderListOpener* m_orderLists = nullptr;
    StaleQuotes* m_stale = nullptr;
    std::unique_ptr<WindowStretch> m_stretch;
    bool m_exiting = false;
};
