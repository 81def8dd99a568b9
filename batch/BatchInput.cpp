/*
 * Opens an order list, from a named file or from standard input for "-", and gives BatchCsvReader
 * a function that reads whatever the descriptor holds right now. Both cases end up as a bare
 * descriptor, and the QFile only keeps a named file open. countOrders reopens a regular file
 * separately and reads it through, so it never moves the main read.
 */
#include "batch/BatchInput.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// What the descriptor holds now, as soon as there is something: QFile's own reads wait until
// the whole amount asked for has come, which a pipe may never give.
qsizetype readSome(int descriptor, char* data, qsizetype capacity)
{
    for (;;) {
#ifdef _WIN32
        const int got = ::_read(descriptor, data, static_cast<unsigned>(capacity));
#else
        const ssize_t got = ::read(descriptor, data, static_cast<std::size_t>(capacity));
#endif
        // A read cut short by a signal is retried. Anything else goes back to the reader,
        // including 0 at the end of input and -1 on an error.
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

std::unique_ptr<BatchInput> BatchInput::open(const QString& path, QString* error)
{
    std::unique_ptr<BatchInput> input(new BatchInput);
    // Standard input's descriptor is used directly, and nothing is opened for it.
    const bool standardInput = path == QStringLiteral("-");
    input->m_path = path;
    input->m_shownName = standardInput ? QStringLiteral("standard input") : path;
    if (standardInput) {
        input->m_descriptor = fileno(stdin);
        return input;
    }
    if (QFileInfo(path).isDir()) {
        *error = QStringLiteral("--batch: %1 is a folder, not a file").arg(path);
        return nullptr;
    }
    input->m_file.setFileName(path);
    // Unbuffered, because every read goes through the handle taken below and none goes through
    // QFile.
    if (!input->m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error =
            QStringLiteral("--batch: cannot open %1: %2").arg(path, input->m_file.errorString());
        return nullptr;
    }
    input->m_descriptor = input->m_file.handle();
    return input;
}

BatchCsvReader::Fill BatchInput::fill()
{
    const int descriptor = m_descriptor;
    // Captures the descriptor number, not this object, so it reads only while m_file stays open.
    return [descriptor](char* data, qsizetype capacity) {
        return readSome(descriptor, data, capacity);
    };
}

long BatchInput::countOrders() const
{
    if (m_path == QStringLiteral("-") || !QFileInfo(m_path).isFile())
        return -1;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    const int descriptor = file.handle();
    BatchCsvReader reader([descriptor](char* data, qsizetype capacity) {
        return readSome(descriptor, data, capacity);
    });
    long records = 0;
    while (reader.next())
        ++records;
    // The header is one record, so a header and three rows give 3; an empty file gives 0, not -1.
    return records > 0 ? records - 1 : 0;
}
