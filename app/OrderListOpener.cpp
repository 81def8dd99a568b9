/*
 * Links the main window to an order list window that is made only when first needed: a menu action
 * with a shortcut, and an event filter on the main window that takes drops of a local .csv file.
 * Every entry point goes through window(), so the first call creates the OrderListWindow as a
 * child of the main window and later calls reuse it. waitForRuns answers true at once when no list
 * window was ever made.
 */
#include "app/OrderListOpener.h"

#include "app/OrderListWindow.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QWidget>

OrderListOpener::OrderListOpener(QWidget& mainWindow, QMenu& menu, ExportCommands& exports)
    : QObject(&mainWindow), m_mainWindow(mainWindow), m_exports(exports)
{
    QAction* quote = menu.addAction(QStringLiteral("Quote an &Order List..."));
    quote->setObjectName(QStringLiteral("quoteOrderList"));
    quote->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // With the window context, the shortcut fires whenever the main window or one of its children
    // is active.
    quote->setShortcutContext(Qt::WindowShortcut);
    // On the window as well, so the shortcut works while the menu is closed.
    mainWindow.addAction(quote);
    connect(quote, &QAction::triggered, this, &OrderListOpener::chooseAndOpen);
    mainWindow.setAcceptDrops(true);
    mainWindow.installEventFilter(this);
}

// The window is parented to the main window, so Qt deletes it with the main window; m_window is
// only a non-owning pointer to it.
OrderListWindow& OrderListOpener::window()
{
    if (!m_window)
        m_window = new OrderListWindow(m_exports, &m_mainWindow);
    return *m_window;
}

void OrderListOpener::chooseAndOpen()
{
    window().chooseAndOpen();
}

void OrderListOpener::openFile(const QString& path)
{
    window().openFile(path);
}

bool OrderListOpener::waitForRuns(std::chrono::milliseconds timeout)
{
    // With no window no list has ever run, so there is nothing to wait for.
    return !m_window || m_window->waitForRuns(timeout);
}

bool OrderListOpener::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other object pass on untouched.
    if (watched != &m_mainWindow)
        return false;
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Returning false for a drag without a .csv file passes it on to the main window's own
        // handling instead of taking it here.
        if (OrderListWindow::droppedList(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        // Returning true ends the event here, so the main window does not act on the same drag or
        // drop as well.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = OrderListWindow::droppedList(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        openFile(path);
        return true;
    }
    return false;
}
