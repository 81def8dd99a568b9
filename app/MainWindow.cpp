/*
 * Builds the main window from its controls and wires them to the form, the rate run, the clipboard
 * watcher, the tray icon, grab undo and the export commands. The constructor's steps depend on
 * their order: the form exists before wire() connects to it, and the watcher exists before grab
 * undo and the exports use it. The menu is made before items are added to it. Configuration
 * changes come back through rereadConfiguration after the dialog. Closing either hides the window
 * to the tray or saves its place, cancels the run and ends the program.
 */
#include "app/MainWindow.h"

#include "app/AddressNotice.h"
#include "app/ClipboardWatcher.h"
#include "app/ConfigDialog.h"
#include "app/EnterStartsRates.h"
#include "app/ExportCommands.h"
#include "app/GrabUndo.h"
#include "app/LabelNoticeWindow.h"
#include "app/OrderListOpener.h"
#include "app/RateTablePrinter.h"
#include "app/RatesButton.h"
#include "app/RatesPress.h"
#include "app/RecentItemsBox.h"
#include "app/ResultsView.h"
#include "app/ShipmentForm.h"
#include "app/SplashWindow.h"
#include "app/StaleQuotes.h"
#include "app/StatusLine.h"
#include "app/TrayIcon.h"
#include "app/WebAddress.h"
#include "app/WindowPosition.h"
#include "app/WindowStretch.h"
#include "locations/DataLocations.h"
#include "settings/SettingsSession.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

namespace {

const QString kCountryFile = QStringLiteral("Country.txt");

// A stored integer read as on or off: any nonzero value is on.
bool setting(const SettingsSession& settings, const char* name, int defaultValue)
{
    return settings.readInt(QString(), QString::fromLatin1(name), defaultValue) != 0;
}

QString homeCountry(const SettingsSession& settings)
{
    // Unset gives "USA", the same default the General page shows.
    return settings.readText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
}

} // namespace

MainWindow::MainWindow(const QString& startDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_startDirectory(startDirectory),
      m_controls(MainWindowControls::create(this, m_table, m_model))
{
    setObjectName(QStringLiteral("102"));
    // One settings session serves every setup step.
    const SettingsSession settings;
    setUpWindow(settings);
    setUpMenu();
    setUpTable(settings);
    setUpForm(settings);
    wire();
    setUpClipboardWatcherAndTray(settings);
    setUpGrabUndo();
    wireExports();
    // Needs the menu and the export commands, so it comes last.
    m_orderLists = new OrderListOpener(*this, *m_menu, *m_exports);
    m_controls.rates->setFocus();
}

MainWindow::~MainWindow()
{
    // Closing the window moves the focus, and a focus leaving the recent items box may still
    // fill the form: nothing may then look at the model, a member already gone.
    delete m_stale;
    m_stale = nullptr;
    // The grid lets go of the model before the model goes.
    m_controls.results->setModel(nullptr);
}

void MainWindow::pressRates()
{
    // click() emits clicked, so this runs every handler a real press runs, in the same order.
    m_controls.rates->click();
}

void MainWindow::rereadConfiguration()
{
    const SettingsSession settings;
    // The destination the user chose stays unless the home country itself has changed.
    const QString home = homeCountry(settings);
    // Example: with "USA" applied and a destination of Canada chosen, rereading "USA" leaves
    // Canada selected.
    if (home != m_appliedHomeCountry) {
        m_form->selectCountry(home);
        m_appliedHomeCountry = home;
    }
    m_form->updateCaptions();
    // Watching is switched on or off at once, without a restart.
    m_watcher->setWatching(setting(settings, "AutoGrab", 1));
    m_model.setExtraColumns(setting(settings, "ExtraCols", 0));
}

void MainWindow::runConfiguration()
{
    ConfigDialog dialog(this);
    // Units and tray icon are applied from the saved signal while the dialog is still open.
    // Everything else is reread after exec returns, whether or not the user saved.
    connect(&dialog, &ConfigDialog::saved, this, [this](bool metric, bool taskTray) {
        m_form->applyUnits(metric);
        if (taskTray)
            m_tray->showIcon();
        else
            m_tray->removeIcon();
    });
    dialog.exec();
    rereadConfiguration();
}

void MainWindow::exitProgram()
{
    // Lets closeEvent pass by the tray's close-to-icon behaviour.
    m_exiting = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // When the tray takes the close, the event is ignored and the window stays alive.
    if (!m_exiting && m_tray->closeToIcon()) {
        event->ignore();
        return;
    }
    // A hidden window's close is no last window closing: the program is ended here.
    const bool wasHidden = isHidden();
    // Kept before anything else, so that however the program ends from here the place is saved.
    WindowPosition::save(this);
    // A run still going is cancelled before the window accepts the close.
    m_run.cancel();
    event->accept();
    if (wasHidden)
        QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Hidden once the minimising is over, so that the window comes back restored.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again, because the window may be restored before this queued call runs.
                if (isMinimized() && m_tray->minimizeToIcon())
                    setWindowState(Qt::WindowNoState);
            },
            Qt::QueuedConnection);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The window's own menu, where the window manager keeps the title bar's: only outside the
    // controls.
    if (event->reason() == QContextMenuEvent::Mouse && childAt(event->pos()))
        return;
    m_menu->popup(event->globalPos());
}

void MainWindow::setUpWindow(const SettingsSession& settings)
{
    setWindowTitle(QStringLiteral("Quotera"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon128.png")));
    // The dialog's size is the smallest and the first; the grid takes any room beyond it.
    m_stretch = std::make_unique<WindowStretch>(this, m_controls.windowSize, m_controls.results,
                                                m_controls.status);
    // The window can never be made smaller than the controls' own layout.
    setMinimumSize(m_controls.windowSize);
    resize(m_controls.windowSize);
    // After the default size, so a saved place and size win over it.
    WindowPosition::restore(this, settings);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resize events can come before the stretch exists; they are skipped.
    if (m_stretch)
        m_stretch->apply(size());
}

void MainWindow::setUpMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("windowMenu"));
    connect(m_menu->addAction(QStringLiteral("&About Quotera...")), &QAction::triggered, this,
            &MainWindow::aboutRequested);
    connect(
        m_menu->addAction(QStringLiteral("Visit &Web Site...")), &QAction::triggered, this,
        [this] { AddressNotice::openWebAddress(productPageAddress(configuredWebHost()), this); });
    connect(m_menu->addAction(QStringLiteral("Report &Bug...")), &QAction::triggered, this,
            [this] { AddressNotice::openWebAddress(bugPageAddress(configuredWebHost()), this); });
}

void MainWindow::setUpTable(const SettingsSession& settings)
{
    m_model.setExtraColumns(setting(settings, "ExtraCols", 0));
    m_model.setClientWidth(m_controls.results->clientWidth());
    // Stretches the visible columns to the grid.
    m_table.clear();
}

void MainWindow::setUpForm(const SettingsSession& settings)
{
    m_form = new ShipmentForm(m_controls.form, this);
    // Units come from "Metric" before any values are shown.
    m_form->applyUnits(setting(settings, "Metric", 0));
    m_form->setCountries(
        CountryList::readFile(DataLocations::ofThisProgram().sharedFile(kCountryFile)));
    // Remembered so rereadConfiguration can tell whether the home country changed.
    m_appliedHomeCountry = homeCountry(settings);
    m_form->selectCountry(m_appliedHomeCountry);
    m_form->updateCaptions();
    m_recentItems = new RecentItemsBox(m_controls.form, *m_form, this);
    m_recentItems->load();
}

void MainWindow::wire()
{
    RatesButton* rates = m_controls.rates;
    // Connected before RatesPress, so this runs first. The notice is cleared only on a press that
    // starts a run; a press during a run cancels it and leaves the notice.
    connect(rates, &QAbstractButton::clicked, this, [this] {
        if (!m_run.isActive())
            m_controls.status->setNotice(QString());
    });
    auto* press = new RatesPress(*m_form, m_run, *m_controls.status, m_startDirectory, this);
    connect(rates, &QAbstractButton::clicked, press, &RatesPress::press);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_G), this), &QShortcut::activated, rates,
            &QAbstractButton::click);
    // Enter in the form clicks the rates button; the first callback tells it whether a run is
    // going.
    new EnterStartsRates(
        m_controls.form, [this] { return m_run.isActive(); }, [rates] { rates->click(); }, this);
    m_run.setRecentItemHook([this](const RateQuery& request) {
        // The recent items box's answer becomes the status notice.
        m_controls.status->setNotice(m_recentItems->remember(request));
    });
    m_stale = new StaleQuotes(m_controls.form, *m_form, m_model, *m_controls.results,
                              *m_controls.status, this);
    connect(&m_run, &RunController::runStarted, this, [this] {
        m_stale->runStarted();
        // While a run goes, the rates button shows its Cancel look.
        m_controls.rates->setLook(RatesButton::Look::Cancel);
        m_controls.status->showRunning();
        showBusy(true);
    });
    connect(&m_run, &RunController::answersChanged, m_controls.status, &StatusLine::showRunning);
    connect(&m_run, &RunController::runEnded, this, &MainWindow::showRunEnded);
    connect(m_controls.config, &QPushButton::clicked, this, &MainWindow::runConfiguration);
    connect(m_controls.help, &QPushButton::clicked, this,
            [this] { AddressNotice::openHelp(m_startDirectory, this); });
    connect(this, &MainWindow::aboutRequested, this, [this] { SplashWindow::showAbout(this); });
}

void MainWindow::setUpClipboardWatcherAndTray(const SettingsSession& settings)
{
    m_watcher = new ClipboardWatcher(*m_form, this);
    m_tray = new TrayIcon(*this, this);
    connect(m_watcher, &ClipboardWatcher::bringUpRequested, m_tray, &TrayIcon::bringUp);
    connect(m_tray, &TrayIcon::exitRequested, this, &MainWindow::exitProgram);
    m_watcher->setWatching(setting(settings, "AutoGrab", 1));
    // Unset reads as off here.
    if (setting(settings, "TaskTray", 0))
        m_tray->showIcon();
}

void MainWindow::setUpGrabUndo()
{
    m_grabUndo = new GrabUndo(*m_form, this);
    m_grabUndo->bindKeys(this);
    StatusLine* status = m_controls.status;
    connect(m_watcher, &ClipboardWatcher::filled, this,
            [this, status](const ShipmentForm::Snapshot& before, const QString& summary) {
                // The form as it was before this grab replaces any earlier one, which gives at
                // most one step to take back.
                m_grabUndo->remember(before);
                status->showMessage(summary);
            });
    QAction* undo = m_menu->addAction(QStringLiteral("&Undo Clipboard Grab\tCtrl+Z"));
    // Starts disabled, since no grab has happened yet; availabilityChanged enables it.
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, m_grabUndo, &GrabUndo::undo);
    connect(status, &StatusLine::undoRequested, m_grabUndo, &GrabUndo::undo);
    connect(m_grabUndo, &GrabUndo::availabilityChanged, undo, &QAction::setEnabled);
    connect(m_grabUndo, &GrabUndo::availabilityChanged, status, &StatusLine::offerUndo);
    connect(m_grabUndo, &GrabUndo::undone, status, [status] {
        status->showMessage(QStringLiteral("The form is back as it was before the clipboard grab"));
    });
}

void MainWindow::wireExports()
{
    m_exports = new ExportCommands(m_table, m_run, *m_watcher, this);
    connect(m_controls.copyTable, &QPushButton::clicked, m_exports,
            [this] { m_exports->copyTable(QGuiApplication::queryKeyboardModifiers()); });
    connect(m_controls.copyLinks, &QPushButton::clicked, m_exports,
            [this] { m_exports->copyLinks(QGuiApplication::queryKeyboardModifiers()); });
    connect(m_controls.copyScript, &QPushButton::clicked, m_exports, &ExportCommands::copyScript);
    connect(m_exports, &ExportCommands::copied, m_controls.status, &StatusLine::showMessage);
    connect(m_controls.print, &QPushButton::clicked, this, [this] {
        // The heading is built at each press from the current query, the form's units and the time
        // the quotes were taken.
        RateTablePrinter::print(m_table,
                                RateTablePrinter::headingFor(m_run.currentQuery(), m_form->metric(),
                                                             m_stale->quotedAt()),
                                this);
    });
    connect(m_controls.label, &QPushButton::clicked, this,
            [this] { LabelNoticeWindow::showOver(this); });
}

void MainWindow::showBusy(bool busy)
{
    // No maximum: the platform's busy indicator, which never seems to go backwards.
    m_controls.progress->setRange(0, busy ? 0 : 100);
    m_controls.progress->setValue(0);
}

void MainWindow::showRunEnded(const std::vector<ModuleOutcome>& outcomes)
{
    showBusy(false);
    m_controls.rates->setLook(RatesButton::Look::Normal);
    m_controls.status->showOutcomes(outcomes);
    // Stale-quote tracking hears of the end after the status line has shown the outcomes.
    m_stale->runEnded(outcomes);
}
