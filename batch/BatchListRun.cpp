/*
 * Runs the quoting of one order list for a window. The constructor reads the header again and
 * builds the session. start sets the session's workers going, plus a hand-on thread that collects
 * finished orders every tick. Every signal reaches this object's thread through a queued call.
 * cancel only stops the session; the hand-on thread notices this, waits a grace period for orders
 * in progress, posts what remains and reports finished.
 */
#include "batch/BatchListRun.h"

#include "batch/BatchHeader.h"

#include <utility>

namespace {

constexpr std::chrono::milliseconds kTick{100};
// How long a cancel waits for the orders in progress before it names them.
constexpr std::chrono::milliseconds kCancelGrace{1000};

} // namespace

BatchListRun::BatchListRun(OrderList list, const BatchOptions& options, QObject* parent)
    : QObject(parent), m_list(std::move(list)), m_reader(m_list.fill())
{
    QStringList ignored;
    QString error;
    // The list was read once already: its header is known to be good.
    std::optional<BatchColumns> columns =
        BatchHeader::read(m_reader, m_list.name(), m_list.columnSettings(), &ignored, &error);
    // After a bad header no session exists, and start and cancel do nothing while waitForWorkers
    // returns true.
    if (columns)
        m_session = std::make_unique<BatchSession>(options, m_reader, std::move(*columns));
}

BatchListRun::~BatchListRun()
{
    if (m_session)
        m_session->stop();
    // Joined after stop, so the thread has left takeReady before the session is destroyed.
    if (m_handOn.joinable())
        m_handOn.join();
}

void BatchListRun::start()
{
    // The thread stays joinable until the destructor, so a list is quoted at most once per object.
    if (!m_session || m_active || m_handOn.joinable())
        return;
    m_active = true;
    // The callback runs on a worker thread; only the sequence is carried over to this object's
    // thread.
    m_session->start([this](long sequence, const QString&) {
        QMetaObject::invokeMethod(
            this, [this, sequence] { emit orderStarted(sequence); }, Qt::QueuedConnection);
    });
    m_handOn = std::thread(&BatchListRun::handOn, this);
}

void BatchListRun::cancel()
{
    if (m_session)
        m_session->stop();
}

bool BatchListRun::waitForWorkers(std::chrono::milliseconds timeout)
{
    return !m_session || m_session->waitForWorkers(timeout);
}

void BatchListRun::post(std::vector<BatchEntry> entries)
{
    // A quiet tick returns nothing, and then no queued call is made.
    if (entries.empty())
        return;
    QMetaObject::invokeMethod(
        this,
        [this, entries = std::move(entries)] {
            for (const BatchEntry& entry : entries)
                emit orderDone(entry);
        },
        Qt::QueuedConnection);
}

// On its own thread: the session's orders to this object's thread as they complete.
void BatchListRun::handOn()
{
    for (bool allHandedOn = false; !allHandedOn;) {
        post(m_session->takeReady(kTick, &allHandedOn));
        if (m_session->stopped()) {
            m_session->waitForWorkers(kCancelGrace);
            BatchSession::Remainder rest = m_session->remainder();
            post(std::move(rest.entries));
            // For example, any order still in progress at the cancel, or input that had not
            // reached its end, makes the finish count as cut.
            const bool cut = !rest.notQuoted.isEmpty() || !rest.inputEnded;
            QMetaObject::invokeMethod(
                this,
                [this, cut, notQuoted = rest.notQuoted] {
                    // Cleared only here, on this object's thread, so isActive stays true until
                    // finished is emitted.
                    m_active = false;
                    emit finished(cut, notQuoted);
                },
                Qt::QueuedConnection);
            return;
        }
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_active = false;
            emit finished(false, {});
        },
        Qt::QueuedConnection);
}
