#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Hands the next modal window to handle once it is up; records whether one came at all.
class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(QWidget*)> handle) : m_handle(std::move(handle))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_poll.stop();
                m_seen = modal->objectName();
                m_handle(modal);
            }
        });
        m_poll.start(10);
    }
    QString seen() const { return m_seen; }

private:
    std::function<void(QWidget*)> m_handle;
    QTimer m_poll;
    QString m_seen;
};
