/*
 * Shows an order list while it is quoted. open() turns a chosen file, a paste or a drop into an
 * OrderList, puts a new OrderListModel behind the sorting proxy and starts a BatchListRun, whose
 * orderStarted, orderDone and finished signals update the model, the column widths and the
 * progress line. A view row is mapped through m_sorted to a model row, which is the order's place
 * in the list and its entry's sequence. A run replaced by a new list is disconnected, cancelled
 * and kept in m_stoppedRuns, so waitForRuns can still wait for it. Save and Copy read the model's
 * entries in list order, whatever the view's sorting.
 */
#include "app/OrderListWindow.h"

#include "app/ColumnWidths.h"
#include "app/ExportCommands.h"
#include "app/GeneralSettings.h"
#include "app/OrderListModel.h"
#include "app/OrderQuotesModel.h"
#include "batch/BatchListRun.h"
#include "batch/BatchOutput.h"
#include "batch/RouteEnds.h"
#include "settings/SettingsSession.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QString kFolderSetting = QStringLiteral("ListFolder");
// chooseAndSave tells the two save choices apart by comparing the chosen filter with these texts,
// so each text is also the choice's identity.
const QString kAllQuotes = QStringLiteral("Every quote of each order (*.csv)");
const QString kCheapestQuotes = QStringLiteral("The cheapest quote of each order (*.csv)");
// Used once one run has failed to end in time: the remaining runs are then only checked, not
// waited for.
constexpr std::chrono::milliseconds kNoWait{0};

QString minutesAndSeconds(qint64 milliseconds)
{
    // Rounds up to whole seconds, so 61001 ms gives 62 s and is shown as "1:02"; 0 ms gives
    // "0:00".
    const qint64 seconds = (milliseconds + 999) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QLatin1String(name));
    // The accessible name drops the mnemonic ampersand and the dots, so "&Open List..." is read as
    // "Open List".
    made->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    return made;
}

QTableView* tableView(const char* name, const QString& accessibleName, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setAccessibleName(accessibleName);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->setWordWrap(false);
    return view;
}

} // namespace

QString OrderListWindow::droppedList(const QMimeData* data)
{
    // Without URLs, or without a local file ending in .csv in any case, the result is empty, which
    // every caller reads as "no list".
    if (!data || !data->hasUrls())
        return {};
    // The first matching file wins; any other dropped files are ignored.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && url.toLocalFile().endsWith(u".csv", Qt::CaseInsensitive))
            return url.toLocalFile();
    }
    return {};
}

OrderListWindow::OrderListWindow(ExportCommands& exports, QWidget* parent)
    : QWidget(parent, Qt::Window), m_exports(exports)
{
    setObjectName(QStringLiteral("orderListWindow"));
    setWindowTitle(QStringLiteral("Quotera - Order List"));
    setAcceptDrops(true);
    makeControls();
    resize(900, 620);
}

OrderListWindow::~OrderListWindow()
{
    // The views let go of the models before the models go.
    m_orderView->setModel(nullptr);
    m_sorted->setSourceModel(nullptr);
}

void OrderListWindow::makeControls()
{
    m_orderView = tableView("orderTable", QStringLiteral("Orders"), this);
    m_sorted = new QSortFilterProxyModel(this);
    // The proxy sorts by kSortRole, so amounts and counts sort by value, not by their shown text.
    m_sorted->setSortRole(OrderListModel::kSortRole);
    m_orderView->setModel(m_sorted);
    m_orderView->setSortingEnabled(true);
    m_orderView->sortByColumn(-1, Qt::AscendingOrder); // the list's order until asked
    m_orderView->horizontalHeader()->setStretchLastSection(true);
    // open() changes only the proxy's source, never the view's model, so this connection to the
    // view's selection model stays valid across lists.
    connect(m_orderView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &OrderListWindow::showOrder);

    m_quotesCaption = new QLabel(QStringLiteral("Quotes of the selected order:"), this);
    m_quotesCaption->setObjectName(QStringLiteral("quotesCaption"));
    m_quotesCaption->setWordWrap(true); // a no-quote reason names every carrier
    m_quotes = new OrderQuotesModel(this);
    m_quoteView = tableView("quoteTable", QStringLiteral("Quotes of the selected order"), this);
    m_quoteView->setModel(m_quotes);
    m_quoteView->horizontalHeader()->setStretchLastSection(false);
    m_quotesCaption->setBuddy(m_quoteView);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccessibleName(QStringLiteral("Progress"));
    // The bar shows no text of its own; the counts are in m_progressText beside it.
    m_progress->setTextVisible(false);
    m_progressText = new QLabel(this);
    m_progressText->setObjectName(QStringLiteral("progressText"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QPushButton* openButton = button(QStringLiteral("&Open List..."), "openButton", this);
    QPushButton* pasteButton = button(QStringLiteral("&Paste List"), "pasteButton", this);
    m_save = button(QStringLiteral("&Save as CSV..."), "saveButton", this);
    m_copy = button(QStringLiteral("C&opy"), "copyButton", this);
    m_cancel = button(QStringLiteral("&Close"), "cancelButton", this);
    connect(openButton, &QPushButton::clicked, this, &OrderListWindow::chooseAndOpen);
    connect(pasteButton, &QPushButton::clicked, this, &OrderListWindow::pasteList);
    connect(m_save, &QPushButton::clicked, this, &OrderListWindow::chooseAndSave);
    // The modifiers are read when the button is clicked, so a key held during the click is handed
    // to copyRowsAsTable.
    connect(m_copy, &QPushButton::clicked, this,
            [this] { copySelected(QGuiApplication::queryKeyboardModifiers()); });
    // One button cancels a running list and otherwise closes the window; open() and runFinished
    // switch its label to match.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (isQuoting())
            cancel();
        else
            close();
    });
    connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this,
            &OrderListWindow::pasteList);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
            &OrderListWindow::chooseAndOpen);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_orderView);
    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(m_quotesCaption);
    lowerLayout->addWidget(m_quoteView);
    splitter->addWidget(lower);
    // Extra height goes three parts to the orders and two to the quotes.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_progressText, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {openButton, pasteButton, m_save, m_copy})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(progressRow);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    setTabOrder(m_orderView, m_quoteView);

    // A width of zero hides that quote column; others are made half as wide again, e.g. 80 becomes
    // 120 and 81 becomes 121.
    const std::vector<int> widths = ColumnWidths(GeneralSettings::read().extraCols).widths();
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        m_quoteView->setColumnHidden(column, widths[static_cast<std::size_t>(column)] == 0);
        if (widths[static_cast<std::size_t>(column)] > 0)
            m_quoteView->setColumnWidth(column, widths[static_cast<std::size_t>(column)] * 3 / 2);
    }
    // With no model yet this shows "No list open" and disables Save and Copy.
    showProgress();
}

QString OrderListWindow::lastFolder()
{
    const QString folder = SettingsSession().readText(QString(), kFolderSetting);
    // The home folder is used when no folder is stored or the stored path no longer is a folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void OrderListWindow::rememberFolder(const QString& file)
{
    SettingsSession settings;
    // The file's folder is stored, not the file.
    settings.writeText(QString(), kFolderSetting, QFileInfo(file).absolutePath());
}

void OrderListWindow::chooseAndOpen()
{
    // Over the main window while this one is not shown yet.
    QFileDialog dialog(isVisible() ? this : parentWidget(), QStringLiteral("Quote an Order List"),
                       lastFolder(), QStringLiteral("Order lists (*.csv);;Every file (*)"));
    dialog.setObjectName(QStringLiteral("openListDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A cancelled dialog leaves the window and any running list as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    rememberFolder(path);
    openFile(path);
}

void OrderListWindow::openFile(const QString& path)
{
    QString error;
    // fromFile fills error when it returns no list; open() shows it.
    std::optional<OrderList> list = OrderList::fromFile(path, &error);
    open(std::move(list), error);
}

void OrderListWindow::pasteList()
{
    const QString text = QGuiApplication::clipboard()->text();
    // Text of only whitespace counts as empty; the running list, if any, is left alone.
    if (text.trimmed().isEmpty()) {
        showMessage(QStringLiteral("The clipboard holds no text. Copy the orders in your "
                                   "spreadsheet, the header row with them, then paste here."));
        return;
    }
    QString error;
    std::optional<OrderList> list =
        OrderList::fromText(text, QStringLiteral("The pasted list"), &error);
    open(std::move(list), error);
}

bool OrderListWindow::mayReplaceRun()
{
    if (!isQuoting())
        return true;
    // No is the default button, so Enter keeps the running list.
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Quotera"),
        QStringLiteral("The orders of %1 are still being quoted. Stop quoting them and open the "
                       "other list?")
            .arg(m_run->list().name()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void OrderListWindow::open(std::optional<OrderList> list, const QString& error)
{
    // The window is shown before any check, so the message about a list that cannot be used is
    // seen even when the window was hidden.
    show();
    raise();
    activateWindow();
    if (!list) {
        showMessage(error + QStringLiteral(". An order list is a CSV file whose first row names "
                                           "the columns order, to, zip, weight, length, height "
                                           "and width."));
        return;
    }
    // Checked before the running list is touched, so this problem leaves the current run going.
    if (const std::optional<QString> home = RouteEnds::homeProblem()) {
        showMessage(*home + QStringLiteral(", then open the list again."));
        return;
    }
    if (!mayReplaceRun())
        return;
    // cancel() is not waited for: the run is kept, not destroyed, since its orders may still be in
    // a carrier's hands.
    if (m_run) {
        // What the old list still hands on has no row here any more.
        disconnect(m_run.get(), nullptr, this, nullptr);
        m_run->cancel();
        m_stoppedRuns.push_back(std::move(m_run));
    }
    // An empty message hides the message line, so an earlier error disappears once a list opens.
    const QString ignored = list->ignoredColumns().join(QStringLiteral(", "));
    showMessage(ignored.isEmpty() ? QString()
                                  : QStringLiteral("These columns are not read: %1").arg(ignored));
    setWindowTitle(QStringLiteral("Quotera - Order List: %1").arg(list->name()));
    // The model is built from the list before the list is moved into the run below.
    auto model = std::make_unique<OrderListModel>(*list);
    // The proxy switches to the new model before the assignment destroys the old one, so the proxy
    // never holds a deleted source.
    m_sorted->setSourceModel(model.get());
    m_model = std::move(model);
    // No row of the new list is current yet, so the quotes table is emptied.
    m_quotes->setRows({});
    m_quotesCaption->setText(QStringLiteral("Quotes of the selected order:"));
    fitOrderColumns();

    BatchOptions options;
    options.jobs = GeneralSettings::readBatchJobs();
    m_run = std::make_unique<BatchListRun>(std::move(*list), options);
    connect(m_run.get(), &BatchListRun::orderStarted, m_model.get(), &OrderListModel::markStarted);
    connect(m_run.get(), &BatchListRun::orderDone, this, &OrderListWindow::takeEntry);
    connect(m_run.get(), &BatchListRun::finished, this, &OrderListWindow::runFinished);
    // The cancelled state and count belong to the previous list and are reset before the new run
    // starts, so the progress line cannot report them.
    m_cancelled = false;
    m_notQuoted = 0;
    // The timer starts just before the run, so the time left and "done in" count only this list.
    m_elapsed.start();
    m_run->start();
    m_cancel->setText(QStringLiteral("&Cancel"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    showProgress();
    m_orderView->setFocus();
}

void OrderListWindow::takeEntry(const BatchEntry& entry)
{
    m_model->setEntry(entry);
    // entry.sequence is the order's model row; only that row is measured.
    widenColumnsFor(static_cast<int>(entry.sequence));
    const QModelIndex current = m_orderView->currentIndex();
    // The current index belongs to the proxy and is mapped back before comparing; the quotes below
    // are refreshed only when the finished order is the one shown.
    if (current.isValid() && m_sorted->mapToSource(current).row() == entry.sequence)
        showOrder(current);
    showProgress();
}

void OrderListWindow::runFinished(bool cancelled, const QStringList& notQuoted)
{
    m_cancelled = cancelled;
    if (cancelled) {
        // Progress is read before markCancelled changes the states; with 40 orders of which 25 are
        // finished, 15 are reported as not quoted.
        const OrderListModel::Progress before = m_model->progress();
        m_model->markCancelled();
        m_notQuoted = before.total - before.finished;
    }
    (void)notQuoted;
    fitOrderColumns();
    m_cancel->setText(QStringLiteral("&Close"));
    m_cancel->setAccessibleName(QStringLiteral("Close"));
    showProgress();
}

void OrderListWindow::cancel()
{
    if (m_run)
        m_run->cancel();
}

bool OrderListWindow::isQuoting() const
{
    // False when no list was ever opened.
    return m_run && m_run->isActive();
}

void OrderListWindow::showProgress()
{
    if (!m_model) {
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        m_progressText->setText(QStringLiteral("No list open"));
        m_save->setEnabled(false);
        m_copy->setEnabled(false);
        return;
    }
    const OrderListModel::Progress p = m_model->progress();
    // At least 1 keeps the range non-empty for a list without orders.
    m_progress->setRange(0, std::max(p.total, 1));
    m_progress->setValue(p.finished);
    QString text = QStringLiteral("%1 of %2 orders, %3 without a quote")
                       .arg(p.finished)
                       .arg(p.total)
                       .arg(p.withoutQuote);
    const qint64 elapsed = m_elapsed.elapsed();
    // Time left is the time per finished order times the orders left: 60000 ms for 10 of 40 gives
    // 60000*30/10 = 180000 ms, shown as "3:00". Nothing is estimated before the first order
    // finishes.
    if (isQuoting() && p.finished > 0 && p.finished < p.total)
        text += QStringLiteral(", about %1 left")
                    .arg(minutesAndSeconds(elapsed * (p.total - p.finished) / p.finished));
    else if (m_cancelled)
        text = QStringLiteral("Cancelled: ") + text +
               QStringLiteral(", %1 not quoted").arg(m_notQuoted);
    else if (!isQuoting())
        text += QStringLiteral(", done in %1").arg(minutesAndSeconds(elapsed));
    m_progressText->setText(text);
    m_progressText->setAccessibleName(text);
    m_progress->setAccessibleDescription(text);
    // Save and Copy need at least one finished order.
    m_save->setEnabled(p.finished > 0);
    m_copy->setEnabled(p.finished > 0);
}

void OrderListWindow::showMessage(const QString& text)
{
    m_message->setText(text);
    m_message->setAccessibleName(text);
    // An empty message hides the line, so it takes no room.
    m_message->setVisible(!text.isEmpty());
}

void OrderListWindow::showOrder(const QModelIndex& current)
{
    if (!m_model || !current.isValid()) {
        m_quotes->setRows({});
        return;
    }
    // The index belongs to the proxy; the model row is that order's row in the list.
    const OrderListModel::Order& order = m_model->order(m_sorted->mapToSource(current).row());
    const QString name = m_model
                             ->data(m_model->index(m_sorted->mapToSource(current).row(),
                                                   OrderListModel::OrderColumn))
                             .toString();
    m_quotesCaption->setText(
        QStringLiteral("Quotes of order %1: %2").arg(name, OrderListModel::stateText(order)));
    // The quote table gets its own copy of the order's quotes, since setRows takes them by value.
    m_quotes->setRows(order.entry.rows);
    m_quoteView->resizeColumnsToContents();
}

// Each column as wide as its title and texts, the state taking the rest; a column is kept to a
// third of the table, so that one long reference cannot push the others out of sight (the whole
// text is in its tooltip).
int OrderListWindow::widestColumn() const
{
    // A viewport 900 pixels wide gives 300; below 360 pixels the floor of 120 applies.
    return std::max(m_orderView->viewport()->width() / 3, 120);
}

void OrderListWindow::fitOrderColumns()
{
    // The last column is left out: its section stretches to take the rest of the width.
    const int last = m_sorted->columnCount() - 1;
    for (int column = 0; column < last; ++column) {
        m_orderView->resizeColumnToContents(column);
        if (m_orderView->columnWidth(column) > widestColumn())
            m_orderView->setColumnWidth(column, widestColumn());
    }
}

// As orders come in, only the finished order's cells are measured: fitting every column again
// would measure the whole list each time.
void OrderListWindow::widenColumnsFor(int row)
{
    // The model row is mapped to where the current sorting shows it, since the proxy's index is
    // what the view measures.
    const int sortedRow = m_sorted->mapFromSource(m_model->index(row, 0)).row();
    // One pixel more for the grid line, when the grid is shown.
    const int grid = m_orderView->showGrid() ? 1 : 0;
    const int last = m_sorted->columnCount() - 1;
    for (int column = 0; column < last; ++column) {
        const QModelIndex cell = m_sorted->index(sortedRow, column);
        const int wanted =
            std::min(m_orderView->sizeHintForIndex(cell).width() + grid, widestColumn());
        // Columns only ever widen here, so they do not jump back and forth as orders finish.
        if (wanted > m_orderView->columnWidth(column))
            m_orderView->setColumnWidth(column, wanted);
    }
}

std::vector<int> OrderListWindow::selectedOrders() const
{
    std::vector<int> rows;
    if (!m_orderView->selectionModel())
        return rows;
    // Proxy rows are mapped to model rows and sorted below, so copies follow the list's order, not
    // the view's sorting.
    for (const QModelIndex& index : m_orderView->selectionModel()->selectedRows())
        rows.push_back(m_sorted->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    // No selection means every order of the list.
    if (rows.empty()) {
        for (int row = 0; m_model && row < m_model->rowCount(); ++row)
            rows.push_back(row);
    }
    return rows;
}

void OrderListWindow::copySelected(Qt::KeyboardModifiers modifiers)
{
    if (!m_model)
        return;
    std::vector<ResultRow> rows = m_model->cheapestOf(selectedOrders());
    // Empty when none of the chosen orders has a quote yet.
    if (rows.empty()) {
        showMessage(QStringLiteral("Nothing was copied: the selected orders have no quote yet."));
        return;
    }
    const std::size_t count = rows.size();
    m_exports.copyRowsAsTable(std::move(rows), modifiers);
    showMessage(QStringLiteral("The cheapest quote of %1 orders is on the clipboard.").arg(count));
}

bool OrderListWindow::saveCsv(const QString& path, bool cheapestOnly)
{
    if (!m_model)
        return false;
    BatchOutput output(BatchOutput::Format::Csv);
    QByteArray bytes = output.opening();
    // The entries come in list order, each written between the format's opening and closing.
    for (const BatchEntry& entry : m_model->entries(cheapestOnly))
        bytes += output.order(entry.reference, entry.heading, entry.rows, entry.problem);
    bytes += output.closing();
    QSaveFile file(path);
    // QSaveFile writes aside and replaces the file only on commit, so a failed or short write
    // leaves an existing file as it was.
    const bool saved =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    const QString name = QFileInfo(path).fileName();
    // Success names only the file; failure shows the whole path in native separators with the
    // reason.
    showMessage(saved ? QStringLiteral("The quotes are saved in %1.").arg(name)
                      : QStringLiteral("The quotes could not be saved in %1: %2. Choose another "
                                       "folder or name.")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    return saved;
}

void OrderListWindow::chooseAndSave()
{
    if (!m_model)
        return;
    QFileDialog dialog(this, QStringLiteral("Save the Quotes as CSV"), lastFolder());
    dialog.setObjectName(QStringLiteral("saveListDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kAllQuotes, kCheapestQuotes});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // m_model is only set by open(), which sets m_run in the same call, so m_run is set here too.
    dialog.selectFile(QFileInfo(m_run->list().name()).completeBaseName() +
                      QStringLiteral(" quotes.csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    rememberFolder(path);
    // The file holds only the cheapest quotes when that filter was the one chosen.
    saveCsv(path, dialog.selectedNameFilter() == kCheapestQuotes);
}

bool OrderListWindow::waitForRuns(std::chrono::milliseconds timeout)
{
    // The current run is cancelled first so it winds down while the wait runs.
    cancel();
    bool ended = !m_run || m_run->waitForWorkers(timeout);
    for (const std::unique_ptr<BatchListRun>& run : m_stoppedRuns)
        ended = run->waitForWorkers(ended ? timeout : kNoWait) && ended;
    return ended;
}

void OrderListWindow::closeEvent(QCloseEvent* event)
{
    // Closing stops the current run without waiting for it.
    cancel();
    event->accept();
}

void OrderListWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag without a .csv file is left unaccepted, so no drop follows.
    if (!droppedList(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void OrderListWindow::dropEvent(QDropEvent* event)
{
    const QString path = droppedList(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openFile(path);
}
