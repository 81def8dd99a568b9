/*
 * Owns the notification-area icon and its three-item menu, and hides and restores the main window.
 * m_hidden records whether this object hid the window, so restore only shows a window that it hid
 * itself. hideWindow refuses when there is no notification area or when a modal dialog is open.
 * The minimise and close hooks go through hideWindow, each gated by an integer setting. The icon
 * is created lazily by showIcon and deleted by removeIcon or the destructor, while the menu
 * belongs to the window.
 */
#include "app/TrayIcon.h"

#include "settings/SettingsStore.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

// When it holds a value, available() returns that value instead of asking the desktop.
std::optional<bool> g_availableForTesting;

bool setting(const char* name)
{
    // Read from the top level; a missing setting counts as 0, which means off, and any non-zero
    // value means on.
    return SettingsStore::readInt(QString(), QString::fromLatin1(name), 0) != 0;
}

} // namespace

TrayIcon::TrayIcon(QWidget& window, QObject* parent) : QObject(parent), m_window(window)
{
    // The menu is parented to the window, so it survives removeIcon and is attached again by the
    // next showIcon.
    m_menu = new QMenu(&m_window);
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    connect(m_menu->addAction(QStringLiteral("&Hide")), &QAction::triggered, this,
            &TrayIcon::hideWindow);
    connect(m_menu->addAction(QStringLiteral("&Restore")), &QAction::triggered, this,
            &TrayIcon::restore);
    connect(m_menu->addAction(QStringLiteral("E&xit")), &QAction::triggered, this,
            &TrayIcon::exitRequested);
}

TrayIcon::~TrayIcon()
{
    delete m_icon;
}

void TrayIcon::showIcon()
{
    // A second call does nothing, not even clearing m_hidden.
    if (m_icon)
        return;
    m_icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/pictures/icon128.png")), this);
    m_icon->setObjectName(QStringLiteral("trayIcon"));
    m_icon->setToolTip(QStringLiteral("Quotera"));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a double-click restores the window; the menu comes from setContextMenu.
                if (reason == QSystemTrayIcon::DoubleClick)
                    restore();
            });
    m_icon->show();
    m_hidden = false;
}

void TrayIcon::removeIcon()
{
    // The window is shown before the icon goes, since without the icon a hidden window could not
    // be brought back.
    showRestored();
    m_hidden = false;
    delete m_icon;
    m_icon = nullptr;
}

bool TrayIcon::hideWindow()
{
    // Returns false and leaves the window untouched, so callers can fall back to their normal
    // handling.
    if (!available() || QApplication::activeModalWidget())
        return false;
    // The pop-ups the window owns go with it: nothing of the program stays on the screen.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Only visible top-level widgets parented to the window are hidden, and restore does not
        // show them again.
        if (widget->parentWidget() == &m_window && widget->isVisible())
            widget->hide();
    }
    m_window.lower();
    m_window.hide();
    m_hidden = true;
    return true;
}

void TrayIcon::restore()
{
    // A window this object did not hide is left as it is, minimised or maximised.
    if (m_hidden)
        showRestored();
    m_hidden = false;
}

void TrayIcon::bringUp()
{
    restore();
    m_window.raise();
    m_window.activateWindow();
}

bool TrayIcon::minimizeToIcon()
{
    // The && stops at a setting of 0, so hideWindow is not even tried.
    return setting("TaskTray") && hideWindow();
}

bool TrayIcon::closeToIcon()
{
    // Returns true even when hideWindow refuses because of a modal dialog, so the close is still
    // taken over.
    if (m_hidden || !setting("StayTray") || !available())
        return false;
    showIcon();
    // A modal dialog open keeps the window, and the program, as they are.
    hideWindow();
    return true;
}

bool TrayIcon::available()
{
    if (g_availableForTesting)
        return *g_availableForTesting;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setAvailableForTesting(std::optional<bool> available)
{
    g_availableForTesting = available;
}

void TrayIcon::showRestored()
{
    // Only the minimised and maximised bits are cleared, so the window comes back at its normal
    // place and size.
    m_window.setWindowState(m_window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    m_window.show();
    m_window.activateWindow();
}
