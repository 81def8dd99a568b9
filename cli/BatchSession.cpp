/*
 * Quotes the orders of one list with a pool of worker threads while the calling thread writes the
 * results in list order. Workers call takeRow for the next numbered record, quote it, and file the
 * entry in m_done under its sequence. On the calling side, takeWritable pulls out the unbroken run
 * starting at m_nextToWrite. m_mutex and the condition variable m_changed tie the two sides
 * together: workers block while m_lookAhead rows wait unwritten, and the writer wakes on each
 * finished row or once per progress tick. Ctrl+C and a failing output both stop the workers, wait
 * up to a grace period, and may end the process outright.
 */
#include "cli/BatchSession.h"

#include "cli/CliRun.h"
#include "cli/InterruptSignal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#ifdef _WIN32
#include <io.h>
// Lets the constructor test err with the same name on Windows and elsewhere.
#define isatty _isatty
#else
#include <unistd.h>
#endif

namespace {

// How long an interrupted list waits for its orders in progress to notice the cancel.
constexpr std::chrono::milliseconds kInterruptGrace{1000};
// The longest the writer sleeps between looks at the interrupt and the progress line when no order
// finishes.
constexpr std::chrono::milliseconds kProgressTick{100};

} // namespace

BatchSession::BatchSession(const CliArguments& arguments, std::FILE* out, std::FILE* err,
                           const QString& listName, BatchCsvReader& reader, BatchColumns columns,
                           long total)
    : m_arguments(arguments), m_out(out), m_listName(listName), m_reader(reader),
      m_quoter(arguments, std::move(columns)), m_total(total), m_output(arguments.format),
      m_progress(err, isatty(fileno(err)) != 0)
{
}

std::optional<BatchSession::Row> BatchSession::takeRow()
{
    {
        std::unique_lock lock(m_mutex);
        // Blocks while the look-ahead window is full. For example, with 2 jobs and 4 per job,
        // m_lookAhead is 8; once sequences 0 to 7 are read and none is written, the ninth read
        // waits until entry 0 goes out.
        m_changed.wait(lock, [this] {
            return m_stop || m_inputEnded ||
                   static_cast<std::size_t>(m_nextSequence - m_nextToWrite) < m_lookAhead;
        });
        if (m_stop || m_inputEnded)
            return std::nullopt;
    }
    // m_mutex is released before reading, so a slow read holds up neither the writer nor finished
    // workers; m_readMutex alone keeps records and sequence numbers in step.
    const std::lock_guard reading(m_readMutex);
    std::optional<BatchCsvReader::Record> record = m_reader.next();
    const std::lock_guard lock(m_mutex);
    // The first worker to reach the end marks the input ended and wakes the others, so they return
    // without reading.
    if (!record) {
        m_inputEnded = true;
        m_changed.notify_all();
        return std::nullopt;
    }
    // Kept for the messages that name the rows after the last one read.
    m_lastLine = record->line;
    return Row{m_nextSequence++, std::move(*record)};
}

void BatchSession::work()
{
    while (const std::optional<Row> row = takeRow()) {
        const long sequence = row->sequence;
        BatchEntry entry =
            m_quoter.quote(row->record, m_stop, [this, sequence](const QString& label) {
                const std::lock_guard lock(m_mutex);
                m_inProgress.emplace(sequence, label);
            });
        {
            const std::lock_guard lock(m_mutex);
            // The entry moves from in-progress to done under one lock, so an interrupt never finds
            // the same order in both maps.
            m_inProgress.erase(row->sequence);
            m_done.emplace(row->sequence, std::move(entry));
        }
        m_changed.notify_all();
    }
    {
        const std::lock_guard lock(m_mutex);
        // The last worker to leave brings m_activeWorkers to zero, which takeWritable and
        // waitForWorkers read as the end of quoting.
        --m_activeWorkers;
    }
    m_changed.notify_all();
}

// The entries that can go out now, in their order: each one whose earlier rows are all out.
std::vector<BatchEntry> BatchSession::takeWritable(bool* finished)
{
    std::vector<BatchEntry> ready;
    {
        std::unique_lock lock(m_mutex);
        // Waits for a change or one tick at most, so the progress line and the interrupt are
        // looked at even when no order finishes; an early wake only costs an empty pass.
        m_changed.wait_for(lock, kProgressTick);
        // Only the unbroken run from m_nextToWrite goes out. With nothing written and 1 and 2
        // done, nothing goes; once 0 arrives, all three go at once.
        for (auto next = m_done.find(m_nextToWrite); next != m_done.end();
             next = m_done.find(m_nextToWrite)) {
            ready.push_back(std::move(next->second));
            m_done.erase(next);
            ++m_nextToWrite;
        }
        *finished = m_activeWorkers == 0 && m_done.empty();
    }
    if (!ready.empty())
        m_changed.notify_all();
    return ready;
}

bool BatchSession::write(const QByteArray& bytes)
{
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    // Cleared so outputFailed can tell whether this write set errno; when none did, it reports
    // EIO.
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size, m_out) == size;
    // Flushed after every piece, so each order reaches whoever reads out as soon as it is whole
    // and a write error shows at once.
    return std::fflush(m_out) == 0 && written;
}

bool BatchSession::writeEntry(const BatchEntry& entry)
{
    for (const QString& message : entry.messages)
        m_progress.say(message);
    ++m_written;
    // Other kinds, such as NotQuoted, raise only m_written.
    if (entry.kind == BatchEntry::Kind::Unreadable || entry.kind == BatchEntry::Kind::NoQuote)
        ++m_failed;
    if (entry.kind == BatchEntry::Kind::Quoted)
        ++m_quoted;
    return write(m_output.order(entry.reference, entry.heading, entry.rows, entry.problem));
}

void BatchSession::stopWorkers()
{
    // m_stop is atomic, so it is set without m_mutex; it is the flag each quote receives, and
    // takeRow's wait sees it on the wake that follows.
    m_stop = true;
    m_changed.notify_all();
}

bool BatchSession::waitForWorkers(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_activeWorkers == 0; });
}

// A script must not take a cut list for the answer: the orders still in progress are stopped.
int BatchSession::outputFailed()
{
    // errno is saved first, before the calls below can change it.
    const int error = errno;
    stopWorkers();
    const bool workersEnded = waitForWorkers(kInterruptGrace);
    m_progress.finish();
    m_progress.say(QStringLiteral("cannot write the output: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO))));
    if (!workersEnded) {
        // Orders still inside a carrier's page can be neither waited for nor left running.
        std::fflush(nullptr);
        // _Exit skips destructors, so the worker threads are never joined; stdio buffers are
        // flushed by hand first.
        std::_Exit(CliRun::OutputError);
    }
    return CliRun::OutputError;
}

// Writes what is whole, names what is not, and ends: an order still inside a carrier's page is
// not waited for.
int BatchSession::interrupted()
{
    stopWorkers();
    const bool workersEnded = waitForWorkers(kInterruptGrace);
    // Finished entries are taken out of m_done under the lock. In-progress labels are copied,
    // because workers may still erase theirs.
    std::map<long, BatchEntry> done;
    std::map<long, QString> inProgress;
    bool inputEnded = false;
    int lastLine = 0;
    {
        const std::lock_guard lock(m_mutex);
        done.swap(m_done);
        inProgress = m_inProgress;
        inputEnded = m_inputEnded;
        lastLine = m_lastLine;
    }
    QStringList notQuoted;
    // The map yields entries in sequence order, gaps and all; a NotQuoted entry is named with the
    // unfinished orders instead of being written.
    for (auto& [sequence, entry] : done) {
        if (entry.kind == BatchEntry::Kind::NotQuoted)
            inProgress.emplace(sequence, entry.label);
        else if (!writeEntry(entry))
            return outputFailed();
    }
    for (const auto& [sequence, label] : inProgress)
        notQuoted.append(label);
    QString message = QStringLiteral("interrupted");
    if (!notQuoted.isEmpty())
        message += QStringLiteral("; not quoted: ") + notQuoted.join(QStringLiteral(", "));
    if (!inputEnded)
        message += lastLine > 0 ? QStringLiteral("; not read: the rows after line %1").arg(lastLine)
                                : QStringLiteral("; not read: every row");
    m_progress.finish();
    m_progress.say(message);
    if (!write(m_output.closing()))
        return outputFailed();
    if (!workersEnded) {
        std::fflush(nullptr);
        std::_Exit(CliRun::Interrupted);
    }
    return CliRun::Interrupted;
}

int BatchSession::finalStatus()
{
    m_progress.finish();
    // A list cut short counts as one more failure, so it ends with SomeFailed rather than success
    // when some quotes came.
    if (m_reader.failed()) {
        m_progress.say(QStringLiteral("--batch: %1 could not be read to its end; the rows after "
                                      "line %2 were not read")
                           .arg(m_listName)
                           .arg(m_lastLine));
        ++m_failed;
    }
    if (m_written == 0)
        m_progress.say(QStringLiteral("--batch: %1 holds no order").arg(m_listName));
    // No quote at all outranks partial failure: the status is NoQuote even when every row was
    // unreadable.
    if (m_quoted == 0)
        return CliRun::NoQuote;
    return m_failed > 0 ? CliRun::SomeFailed : CliRun::QuotesCame;
}

int BatchSession::run()
{
    // Lives for the whole run; received() is polled once per pass of the loop below.
    const InterruptSignal interrupt;
    if (!write(m_output.opening()))
        return outputFailed(); // no worker has started yet
    const int jobs = m_arguments.jobs;
    std::vector<std::thread> workers;
    // Set before any thread starts, so a worker that ends at once cannot make the writer see zero
    // too early.
    m_activeWorkers = jobs;
    for (int job = 0; job < jobs; ++job)
        workers.emplace_back(&BatchSession::work, this);
    int status = -1;
    for (bool finished = false; !finished;) {
        const std::vector<BatchEntry> ready = takeWritable(&finished);
        for (const BatchEntry& entry : ready) {
            // After a failed write, the rest of this batch is passed over rather than written.
            if (status < 0 && !writeEntry(entry))
                status = outputFailed();
        }
        if (status >= 0)
            break;
        m_progress.update(m_written, m_total, m_failed);
        if (interrupt.received()) {
            status = interrupted();
            break;
        }
    }
    // Each path here has either seen the workers end or stopped them and waited, so the joins do
    // not wait on the rest of the list.
    for (std::thread& worker : workers)
        worker.join();
    if (status >= 0)
        return status;
    if (!write(m_output.closing()))
        return outputFailed();
    return finalStatus();
}
