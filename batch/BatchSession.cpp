/*
 * Several worker threads pull rows from the shared reader through takeRow, quote each one, and
 * file the finished entry under its row's sequence in m_done; takeReady then hands entries on in
 * sequence order. m_mutex guards the counters and maps. m_readMutex makes reading and numbering
 * one step. The m_changed condition variable wakes workers waiting for look-ahead room and the
 * caller waiting for entries. Call start before takeReady; after stop, waitForWorkers and then
 * remainder collect what was left.
 */
#include "batch/BatchSession.h"

#include "query/ModuleHost.h"

#include <utility>

BatchSession::BatchSession(const BatchOptions& options, BatchCsvReader& reader,
                           BatchColumns columns)
    : m_modules(ModuleHost::loadEnabledModules(nullptr)), m_reader(reader),
      m_quoter(options, std::move(columns)),
      m_lookAhead(static_cast<std::size_t>(options.jobs * kLookAheadPerJob)), m_jobs(options.jobs)
{
}

BatchSession::~BatchSession()
{
    // Stopping first wakes workers blocked in takeRow, so the joins below do not wait for
    // look-ahead room that never comes.
    stop();
    join();
}

void BatchSession::start(Started started)
{
    m_started = std::move(started);
    {
        const std::lock_guard lock(m_mutex);
        // Set before any thread starts, so takeReady cannot see zero active workers and report the
        // list finished before a worker has run.
        m_activeWorkers = m_jobs;
    }
    for (int job = 0; job < m_jobs; ++job)
        m_workers.emplace_back(&BatchSession::work, this);
}

void BatchSession::join()
{
    for (std::thread& worker : m_workers) {
        if (worker.joinable())
            worker.join();
    }
}

std::optional<BatchSession::Row> BatchSession::takeRow()
{
    {
        std::unique_lock lock(m_mutex);
        // Counts rows numbered but not yet handed on: with look-ahead 8, next sequence 10 and next
        // to take 2, 8 is not below 8, so the worker waits until takeReady advances.
        m_changed.wait(lock, [this] {
            return m_stop || m_inputEnded ||
                   static_cast<std::size_t>(m_nextSequence - m_nextToTake) < m_lookAhead;
        });
        if (m_stop || m_inputEnded)
            return std::nullopt;
    }
    // m_mutex is released while reading so takeReady is not held up. m_readMutex spans both the
    // read and the numbering below, so sequences follow the reading order; the lock order is
    // always m_readMutex, then m_mutex.
    const std::lock_guard reading(m_readMutex);
    std::optional<BatchCsvReader::Record> record = m_reader.next();
    const std::lock_guard lock(m_mutex);
    if (!record) {
        // Every other worker's takeRow now returns nothing, so the workers drain and end.
        m_inputEnded = true;
        m_changed.notify_all();
        return std::nullopt;
    }
    m_lastLine = record->line;
    return Row{m_nextSequence++, std::move(*record)};
}

void BatchSession::work()
{
    while (const std::optional<Row> row = takeRow()) {
        const long sequence = row->sequence;
        BatchEntry entry =
            m_quoter.quote(row->record, m_stop, [this, sequence](const QString& label) {
                {
                    const std::lock_guard lock(m_mutex);
                    // Recorded so that remainder can still name this order if it is cut.
                    m_inProgress.emplace(sequence, label);
                }
                if (m_started)
                    m_started(sequence, label);
            });
        entry.sequence = sequence;
        {
            const std::lock_guard lock(m_mutex);
            m_inProgress.erase(sequence);
            m_done.emplace(sequence, std::move(entry));
        }
        m_changed.notify_all();
    }
    {
        const std::lock_guard lock(m_mutex);
        --m_activeWorkers;
    }
    m_changed.notify_all();
}

std::vector<BatchEntry> BatchSession::takeReady(std::chrono::milliseconds wait, bool* finished)
{
    std::vector<BatchEntry> ready;
    {
        std::unique_lock lock(m_mutex);
        // No predicate: this returns on any notification, on timeout or spuriously, and then takes
        // whatever run is contiguous.
        m_changed.wait_for(lock, wait);
        // With m_done holding 3, 4 and 6 and m_nextToTake at 3, entries 3 and 4 are handed on, and
        // the loop stops at the gap at 5.
        for (auto next = m_done.find(m_nextToTake); next != m_done.end();
             next = m_done.find(m_nextToTake)) {
            ready.push_back(std::move(next->second));
            m_done.erase(next);
            ++m_nextToTake;
        }
        *finished = m_activeWorkers == 0 && m_done.empty();
    }
    // Taking entries frees look-ahead room, so waiting workers may read again.
    if (!ready.empty())
        m_changed.notify_all();
    return ready;
}

void BatchSession::stop()
{
    // Atomic and set without the mutex; the quoter reads it to cancel orders in progress.
    m_stop = true;
    m_changed.notify_all();
}

bool BatchSession::waitForWorkers(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_activeWorkers == 0; });
}

BatchSession::Remainder BatchSession::remainder()
{
    std::map<long, BatchEntry> done;
    std::map<long, QString> inProgress;
    Remainder rest;
    {
        const std::lock_guard lock(m_mutex);
        // Swapping empties m_done, so each entry is handed on only once.
        done.swap(m_done);
        inProgress = m_inProgress;
        rest.inputEnded = m_inputEnded;
        rest.lastLine = m_lastLine;
    }
    for (auto& [sequence, entry] : done) {
        // NotQuoted entries were cut; their labels join those still in progress, and that map
        // keeps them in sequence order.
        if (entry.kind == BatchEntry::Kind::NotQuoted)
            inProgress.emplace(sequence, entry.label);
        else
            rest.entries.push_back(std::move(entry));
    }
    for (const auto& [sequence, label] : inProgress)
        rest.notQuoted.append(label);
    return rest;
}

int BatchSession::lastLine() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastLine;
}
