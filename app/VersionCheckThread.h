#pragma once

#include "update/VersionCheck.h"

#include <QMessageBox>
#include <QObject>

#include <functional>
#include <memory>

// Runs the daily version check on a thread of its own that nothing waits for, and asks on the
// window's thread whether to open the update page when the site names another version.
//
// The thread may still be blocked on the site when the program ends: it only ever reaches
// this object through a shared mailbox that the destructor closes, and isRunning() tells
// start-up's last step to end the process without waiting for it.
class VersionCheckThread : public QObject
{
    Q_OBJECT

public:
    static const char* const kQuestion;

    explicit VersionCheckThread(QWidget* window,
                                VersionCheck::DayClock today = VersionCheck::localDayOfYear);
    ~VersionCheckThread() override;

    // Starts the check for the configured web host.
    void start();
    bool isRunning() const;

    // The test seam: while set, the question is answered by it instead of a message box. Set it
    // on the window's thread.
    using Answer = std::function<QMessageBox::StandardButton()>;
    static void setAnswerSeam(Answer answer);

signals:
    // The check's thread has ended, with its outcome.
    void finished(VersionCheck::Outcome outcome);

private:
    struct Mailbox;

    void report(VersionCheck::Outcome outcome, const QString& updatePage);

    QWidget* m_window;
    VersionCheck::DayClock m_today;
    std::shared_ptr<Mailbox> m_mailbox;
};
