#pragma once

#include "batch/BatchOutput.h"
#include "batch/BatchSession.h"
#include "cli/BatchProgress.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

// The command line's side of a list: writes each order as the session hands it on, keeps the
// progress line, and turns Ctrl+C and an output that cannot be written into the exit status.
class BatchWriter
{
public:
    // total: the list's orders, -1 when not known.
    BatchWriter(BatchSession& session, BatchOutput::Format format, std::FILE* out, std::FILE* err,
                const QString& listName, const BatchCsvReader& reader, long total);

    // Quotes the whole list; the exit status of CliRun. Ends the process itself when an order
    // inside a carrier's page can neither be waited for nor left behind.
    int run();

private:
    bool write(const QByteArray& bytes);
    bool writeEntry(const BatchEntry& entry);
    int interrupted();
    int outputFailed();
    int finalStatus();

    BatchSession& m_session;
    std::FILE* m_out;
    const QString m_listName;
    const BatchCsvReader& m_reader;
    const long m_total;
    BatchOutput m_output;
    BatchProgress m_progress;

    long m_written = 0;
    long m_failed = 0;
    long m_quoted = 0;
};
