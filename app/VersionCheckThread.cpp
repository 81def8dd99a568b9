#include "app/VersionCheckThread.h"

#include "app/AddressNotice.h"
#include "settings/ConfiguredWebHost.h"

#include <QMetaObject>

#include <atomic>
#include <mutex>
#include <thread>

const char* const VersionCheckThread::kQuestion =
    "There is a new version. Would you like to go to the Kelvane web site and get it?";

// Shared by the object and its thread; whichever ends last frees it.
struct VersionCheckThread::Mailbox
{
    std::mutex mutex;
    // Null once the object is gone.
    VersionCheckThread* receiver = nullptr;
    std::atomic<bool> running{false};
};

namespace {

VersionCheckThread::Answer& answerSeam()
{
    static VersionCheckThread::Answer answer;
    return answer;
}

} // namespace

VersionCheckThread::VersionCheckThread(QWidget* window, VersionCheck::DayClock today)
    : m_window(window), m_today(std::move(today)), m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->receiver = this;
}

VersionCheckThread::~VersionCheckThread()
{
    const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
    m_mailbox->receiver = nullptr;
}

void VersionCheckThread::start()
{
    const VersionCheck check(configuredWebHost().toStdString(), m_today);
    m_mailbox->running = true;
    std::thread([check, mailbox = m_mailbox] {
        const VersionCheck::Outcome outcome = check.run();
        const QString page = QString::fromStdString(check.updatePageAddress());
        // Posting under the lock: the object cannot go in between, and once it has gone the
        // posted call is dropped with it. Past this point the thread only frees its own copies,
        // which the process's end may cut short.
        const std::lock_guard<std::mutex> lock(mailbox->mutex);
        mailbox->running = false;
        if (VersionCheckThread* receiver = mailbox->receiver)
            QMetaObject::invokeMethod(
                receiver, [receiver, outcome, page] { receiver->report(outcome, page); },
                Qt::QueuedConnection);
    }).detach();
}

bool VersionCheckThread::isRunning() const
{
    return m_mailbox->running;
}

void VersionCheckThread::setAnswerSeam(Answer answer)
{
    answerSeam() = std::move(answer);
}

void VersionCheckThread::report(VersionCheck::Outcome outcome, const QString& updatePage)
{
    if (outcome == VersionCheck::Outcome::Differs) {
        const QMessageBox::StandardButton answer =
            answerSeam() ? answerSeam()()
                         : QMessageBox::question(m_window, QStringLiteral("Quotera"),
                                                 QString::fromLatin1(kQuestion),
                                                 QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            AddressNotice::openWebAddress(updatePage, m_window);
    }
    emit finished(outcome);
}
