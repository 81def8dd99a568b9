#pragma once

#include <QObject>

#include <optional>

class QMenu;
class QSystemTrayIcon;
class QWidget;

// The notification-area icon and the window's hiding to it. Where the desktop has no
// notification area the window is never hidden, since nothing could bring it back.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    // window: the main window, which outlives the icon.
    explicit TrayIcon(QWidget& window, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Command 32786: adds the icon if there is none.
    void showIcon();
    // Command 32787: shows the window restored and takes the icon away.
    void removeIcon();
    bool hasIcon() const { return m_icon != nullptr; }
    bool isHidden() const { return m_hidden; }

    // "&Hide". Not while a modal dialog is open: hiding it would end it, as if it were cancelled.
    // Returns whether the window was hidden.
    bool hideWindow();
    // "&Restore" and the double-click: shows a hidden window restored.
    void restore();
    // After a grab: shows a hidden window restored, then puts it on top and activates it.
    void bringUp();

    // The window was minimised: true when "TaskTray" hid it instead.
    bool minimizeToIcon();
    // The window is asked to close: true when "StayTray" keeps the program running instead,
    // with the window hidden to the icon (or left as it is while a modal dialog is open).
    bool closeToIcon();

    // Whether the desktop has a notification area; tests may decide in its place.
    static bool available();
    static void setAvailableForTesting(std::optional<bool> available);

signals:
    // "E&xit".
    void exitRequested();

private:
    void showRestored();

    QWidget& m_window;
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
    bool m_hidden = false;
};
