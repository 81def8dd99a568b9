#pragma once

#include "cli/BatchColumns.h"
#include "cli/BatchCsvReader.h"
#include "cli/BatchEntry.h"
#include "cli/BatchOutput.h"
#include "cli/BatchProgress.h"
#include "cli/BatchQuoter.h"
#include "cli/CliArguments.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

// The orders of one list quoted by --jobs workers while the calling thread writes each order
// as soon as it and every order before it are complete. Workers read the next row only while
// fewer than kLookAheadPerJob rows per job wait to be written, so memory stays bounded however
// long the list.
class BatchSession
{
public:
    static constexpr int kLookAheadPerJob = 4;

    // reader: the list, past its header. total: its orders, -1 when not known.
    BatchSession(const CliArguments& arguments, std::FILE* out, std::FILE* err,
                 const QString& listName, BatchCsvReader& reader, BatchColumns columns, long total);
    BatchSession(const BatchSession&) = delete;
    BatchSession& operator=(const BatchSession&) = delete;

    // Quotes the whole list; the exit status of CliRun. Ends the process itself when an order
    // inside a carrier's page can neither be waited for nor left behind.
    int run();

private:
    struct Row
    {
        long sequence = 0;
        BatchCsvReader::Record record;
    };
    void work();
    std::optional<Row> takeRow();
    std::vector<BatchEntry> takeWritable(bool* finished);
    bool write(const QByteArray& bytes);
    bool writeEntry(const BatchEntry& entry);
    int interrupted();
    int outputFailed();
    int finalStatus();
    void stopWorkers();
    bool waitForWorkers(std::chrono::milliseconds timeout);

    const CliArguments& m_arguments;
    std::FILE* m_out;
    const QString m_listName;
    BatchCsvReader& m_reader;
    const BatchQuoter m_quoter;
    const long m_total;
    BatchOutput m_output;
    BatchProgress m_progress;
    const std::size_t m_lookAhead = static_cast<std::size_t>(m_arguments.jobs * kLookAheadPerJob);

    std::atomic<bool> m_stop{false};
    std::mutex m_readMutex; // one reader at a time, so rows are numbered in their order
    std::mutex m_mutex;     // guards what follows
    std::condition_variable m_changed;
    long m_nextSequence = 0;
    long m_nextToWrite = 0;
    int m_lastLine = 0;
    bool m_inputEnded = false;
    int m_activeWorkers = 0;
    std::map<long, BatchEntry> m_done;
    std::map<long, QString> m_inProgress;

    long m_written = 0;
    long m_failed = 0;
    long m_quoted = 0;
};
