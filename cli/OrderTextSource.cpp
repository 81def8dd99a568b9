/*
 * Reads the order text for --grab from a file, or from standard input for "-", in 64 KiB chunks
 * until the source runs dry or the text passes kMaxBytes.
 */
#include "cli/OrderTextSource.h"

#include <QFile>

#include <cstdio>

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

// Reads to the end: a pipe gives its text in pieces.
std::optional<QByteArray> readAll(QFile& file, const QString& shownName, QString* error)
{
    QByteArray text;
    // Reading stops once the text exceeds the limit, so at most one chunk beyond it is held. The
    // size check below then tells a text over the limit from one exactly at it.
    while (text.size() <= OrderTextSource::kMaxBytes) {
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty())
            break;
        text += chunk;
    }
    // Read errors are reported before size, because a failed read may have stopped the loop early.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("--grab: cannot read %1: %2").arg(shownName, file.errorString());
        return std::nullopt;
    }
    if (text.size() > OrderTextSource::kMaxBytes) {
        *error = QStringLiteral("--grab: %1 holds more than %2 MB")
                     .arg(shownName)
                     .arg(OrderTextSource::kMaxBytes / (1024 * 1024));
        return std::nullopt;
    }
    return text;
}

} // namespace

std::optional<QByteArray> OrderTextSource::read(const QString& path, QString* error)
{
    const bool standardInput = path == QStringLiteral("-");
    const QString shownName = standardInput ? QStringLiteral("standard input") : path;
    // For standard input the QFile has no name and is opened on the stdin stream instead.
    QFile file(standardInput ? QString() : path);
    const bool opened =
        standardInput ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        *error = QStringLiteral("--grab: cannot open %1: %2").arg(shownName, file.errorString());
        return std::nullopt;
    }
    return readAll(file, shownName, error);
}
