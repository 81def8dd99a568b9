#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Hands the next modal window to handle once it is up and shown, from inside the event loop of
// its exec(): the way a test answers a window that the code under test opens and waits for.
// Watches for as long as it lives; records whether a window came at all.
class ModalWatch
{
public:
    using Wanted = std::function<bool(QWidget*)>;

    // wanted: which modal windows count; any when empty.
    explicit ModalWatch(std::function<void(QWidget*)> handle, Wanted wanted = {})
        : m_handle(std::move(handle)), m_wanted(std::move(wanted))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || (m_wanted && !m_wanted(modal)))
                return;
            m_poll.stop();
            m_seen = modal->objectName();
            m_handle(modal);
        });
        m_poll.start(5);
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    QString seen() const { return m_seen; }

private:
    std::function<void(QWidget*)> m_handle;
    Wanted m_wanted;
    QTimer m_poll;
    QString m_seen;
};

// Runs action on the next modal window of type Window, for as long as the watch it returns lives.
template <typename Window> [[nodiscard]] ModalWatch onNextModal(std::function<void(Window*)> action)
{
    return ModalWatch([action](QWidget* modal) { action(static_cast<Window*>(modal)); },
                      [](QWidget* modal) { return qobject_cast<Window*>(modal) != nullptr; });
}
