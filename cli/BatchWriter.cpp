/*
 * Drives a BatchSession from the command line's side. It writes the opening of the chosen output
 * format and starts the session. It then loops, taking the entries the session hands over once per
 * progress tick, writing each in turn and updating the progress line, until the session reports it
 * has finished. An output that cannot be written, or Ctrl+C, stops the session, waits a grace
 * period for its workers, and ends with OutputError or Interrupted. Otherwise the closing is
 * written, and the counts of orders written, failed and quoted choose the exit status.
 */
#include "cli/BatchWriter.h"

#include "cli/CliRun.h"
#include "cli/InterruptSignal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

namespace {

// How long an interrupted list waits for its orders in progress to notice the cancel.
constexpr std::chrono::milliseconds kInterruptGrace{1000};
// Passed to takeReady on each pass of run's loop, between looks at the interrupt and the progress
// line.
constexpr std::chrono::milliseconds kProgressTick{100};

} // namespace

BatchWriter::BatchWriter(BatchSession& session, BatchOutput::Format format, std::FILE* out,
                         std::FILE* err, const QString& listName, const BatchCsvReader& reader,
                         long total)
    : m_session(session), m_out(out), m_listName(listName), m_reader(reader), m_total(total),
      m_output(format), m_progress(err, isatty(fileno(err)) != 0)
{
}

bool BatchWriter::write(const QByteArray& bytes)
{
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    // Cleared so outputFailed can tell whether this write set errno; when none did, it reports
    // EIO.
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size, m_out) == size;
    // Flushed after every piece, so each order is out as soon as it is whole and a write error is
    // seen at once.
    return std::fflush(m_out) == 0 && written;
}

bool BatchWriter::writeEntry(const BatchEntry& entry)
{
    for (const QString& message : entry.messages)
        m_progress.say(message);
    ++m_written;
    // Other kinds raise only m_written, so they take no part in choosing between success and
    // SomeFailed.
    if (entry.kind == BatchEntry::Kind::Unreadable || entry.kind == BatchEntry::Kind::NoQuote)
        ++m_failed;
    if (entry.kind == BatchEntry::Kind::Quoted)
        ++m_quoted;
    return write(m_output.order(entry.reference, entry.heading, entry.rows, entry.problem));
}

// A script must not take a cut list for the answer: the orders still in progress are stopped.
int BatchWriter::outputFailed()
{
    // errno is saved before stop and the waits can change it.
    const int error = errno;
    m_session.stop();
    const bool workersEnded = m_session.waitForWorkers(kInterruptGrace);
    m_progress.finish();
    m_progress.say(QStringLiteral("cannot write the output: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO))));
    if (!workersEnded) {
        // Orders still inside a carrier's page can be neither waited for nor left running.
        std::fflush(nullptr);
        // _Exit skips destructors, so the session's threads are never joined; stdio is flushed by
        // hand first.
        std::_Exit(CliRun::OutputError);
    }
    return CliRun::OutputError;
}

// Writes what is whole, names what is not, and ends: an order still inside a carrier's page is
// not waited for.
int BatchWriter::interrupted()
{
    m_session.stop();
    const bool workersEnded = m_session.waitForWorkers(kInterruptGrace);
    // Taken after the wait, so orders that ended within the grace period are written rather than
    // named.
    const BatchSession::Remainder rest = m_session.remainder();
    for (const BatchEntry& entry : rest.entries) {
        if (!writeEntry(entry))
            return outputFailed();
    }
    QString message = QStringLiteral("interrupted");
    if (!rest.notQuoted.isEmpty())
        message += QStringLiteral("; not quoted: ") + rest.notQuoted.join(QStringLiteral(", "));
    if (!rest.inputEnded)
        message += rest.lastLine > 0
                       ? QStringLiteral("; not read: the rows after line %1").arg(rest.lastLine)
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

int BatchWriter::finalStatus()
{
    m_progress.finish();
    // A list cut short counts as one more failure, so it ends with SomeFailed when some quotes
    // came.
    if (m_reader.failed()) {
        m_progress.say(QStringLiteral("--batch: %1 could not be read to its end; the rows after "
                                      "line %2 were not read")
                           .arg(m_listName)
                           .arg(m_session.lastLine()));
        ++m_failed;
    }
    if (m_written == 0)
        m_progress.say(QStringLiteral("--batch: %1 holds no order").arg(m_listName));
    // No quote at all outranks partial failure: the status is NoQuote even when every row failed.
    if (m_quoted == 0)
        return CliRun::NoQuote;
    return m_failed > 0 ? CliRun::SomeFailed : CliRun::QuotesCame;
}

int BatchWriter::run()
{
    const InterruptSignal interrupt;
    // The opening is written before start, so an output closed from the outset ends the run before
    // any order is read.
    if (!write(m_output.opening()))
        return outputFailed(); // no worker has started yet
    m_session.start();
    int status = -1;
    for (bool finished = false; !finished;) {
        const std::vector<BatchEntry> ready = m_session.takeReady(kProgressTick, &finished);
        for (const BatchEntry& entry : ready) {
            // After a failed write, the rest of this batch is passed over, and the status stops
            // the loop.
            if (status < 0 && !writeEntry(entry))
                status = outputFailed();
        }
        if (status >= 0)
            return status;
        m_progress.update(m_written, m_total, m_failed);
        if (interrupt.received())
            return interrupted();
    }
    if (!write(m_output.closing()))
        return outputFailed();
    return finalStatus();
}
