#pragma once

#include "batch/BatchColumns.h"
#include "batch/BatchCsvReader.h"
#include "batch/BatchEntry.h"
#include "batch/BatchOptions.h"
#include "batch/BatchQuoter.h"
#include "query/LoadedModule.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The orders of one list quoted by several workers at once and handed on in the list's order,
// each as soon as it and every order before it are complete. Workers read the next row only
// while fewer than kLookAheadPerJob rows per job wait to be taken, so memory stays bounded
// however long the list. Every enabled module is loaded once for the whole list.
class BatchSession
{
public:
    static constexpr int kLookAheadPerJob = 4;

    // Told on a worker's thread, before the carriers are asked, of a row that could be read.
    using Started = std::function<void(long sequence, const QString& label)>;

    // What a stopped list leaves behind.
    struct Remainder
    {
        std::vector<BatchEntry> entries; // complete but not taken, in the list's order
        QStringList notQuoted;           // the labels of the orders that were cut, in order
        bool inputEnded = false;         // every row had been read
        int lastLine = 0;                // the line of the last row read, 0 before the first
    };

    // reader: the list, past its header; it must outlive the session.
    BatchSession(const BatchOptions& options, BatchCsvReader& reader, BatchColumns columns);
    // Stops the workers and waits for them: call waitForWorkers first where one may be stuck.
    ~BatchSession();
    BatchSession(const BatchSession&) = delete;
    BatchSession& operator=(const BatchSession&) = delete;

    // Starts the workers; started, when given, hears of every order as it starts.
    void start(Started started = {});
    // The entries that can be handed on now, in order, once something changed or wait has
    // passed. *finished is set when every row has been read, quoted and handed on.
    std::vector<BatchEntry> takeReady(std::chrono::milliseconds wait, bool* finished);
    // Ends the list: no row is read any more and the orders in progress are cancelled.
    void stop();
    bool stopped() const { return m_stop; }
    // Whether every worker ended within timeout.
    bool waitForWorkers(std::chrono::milliseconds timeout);
    // After stop(): what was left; the entries are handed on only once.
    Remainder remainder();
    // The line of the last row read.
    int lastLine() const;

private:
    struct Row
    {
        long sequence = 0;
        BatchCsvReader::Record record;
    };
    void work();
    std::optional<Row> takeRow();
    void join();

    // Declared first, so the modules stay loaded until every worker is gone.
    const std::vector<std::unique_ptr<LoadedModule>> m_modules;
    BatchCsvReader& m_reader;
    const BatchQuoter m_quoter;
    const std::size_t m_lookAhead;
    const int m_jobs;
    Started m_started;
    std::vector<std::thread> m_workers;

    std::atomic<bool> m_stop{false};
    std::mutex m_readMutex;     // one reader at a time, so rows are numbered in their order
    mutable std::mutex m_mutex; // guards what follows
    std::condition_variable m_changed;
    long m_nextSequence = 0;
    long m_nextToTake = 0;
    int m_lastLine = 0;
    bool m_inputEnded = false;
    int m_activeWorkers = 0;
    std::map<long, BatchEntry> m_done;
    std::map<long, QString> m_inProgress;
};
