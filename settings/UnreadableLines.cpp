/*
 * Finds the non-UTF-8 lines of a settings file together with the keys they set, records the values
 * the store read for those keys, and after the store's write puts back each line whose value is
 * still the same. The calls depend on their order: find before the store reads, noteValuesRead
 * with what it read, then restore after it writes. Until noteValuesRead runs, each valueRead is an
 * invalid QVariant.
 */
#include "settings/UnreadableLines.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <functional>

namespace {

bool isUtf8(const QByteArray& bytes)
{
    // Stateless: no decoder state carries over from one call to the next, so each line is judged
    // on its own.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which counts as UTF-8, so find returns nothing
    // for it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The key a line sets within section ("General": the program's own), as the store names it;
// empty for a section line, a comment or a line without "=".
QString keyOfLine(const QByteArray& section, const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    const QByteArray trimmed = line.trimmed();
    // equals <= 0 leaves out both a line without "=" and one with an empty name, such as "=x".
    if (equals <= 0 || trimmed.startsWith(';') || trimmed.startsWith('['))
        return QString();
    const QString name = QString::fromUtf8(line.left(equals).trimmed());
    // Example: "Name=x" under "[Rates]" gives "Rates/Name"; under "[General]", or before any
    // section line, it gives "Name".
    if (section.isEmpty() || section == "General")
        return name;
    return QString::fromUtf8(section) + QLatin1Char('/') + name;
}

// Calls each(key, line) for every line of content, with the key it sets.
void eachLine(const QByteArray& content,
              const std::function<void(const QString&, const QByteArray&)>& each)
{
    QByteArray section;
    for (const QByteArray& line : content.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // The section line itself is still passed to each, but keyOfLine gives it an empty key
        // because it starts with '['.
        if (trimmed.startsWith('[') && trimmed.endsWith(']'))
            section = trimmed.mid(1, trimmed.size() - 2);
        each(keyOfLine(section, line), line);
    }
}

} // namespace

UnreadableLines UnreadableLines::find(const QString& path)
{
    UnreadableLines found;
    const QByteArray content = readAll(path);
    // The whole file is checked first, so a file that is entirely UTF-8 is never split into lines.
    if (isUtf8(content))
        return found;
    eachLine(content, [&found](const QString& key, const QByteArray& line) {
        // Lines without a key, such as comments and section lines, are never kept, even when they
        // are not UTF-8.
        if (!key.isEmpty() && !isUtf8(line))
            found.m_lines.push_back({key, line, QVariant()});
    });
    return found;
}

void UnreadableLines::noteValuesRead(const QHash<QString, QVariant>& values)
{
    for (Line& line : m_lines)
        line.valueRead = values.value(line.key);
}

void UnreadableLines::restore(const QString& path, const QHash<QString, QVariant>& valuesNow) const
{
    // The store's own lock, so no other process's write falls between reading and replacing.
    QLockFile lock(path + QStringLiteral(".lock"));
    // If the lock is not taken within five seconds, the file stays as the store wrote it.
    if (!lock.tryLock(5000))
        return;
    QList<QByteArray> lines;
    bool changed = false;
    eachLine(readAll(path), [&](const QString& key, const QByteArray& line) {
        const auto kept = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& unread) {
            // A line goes back only if its value reads now as it did then; a value changed since
            // then keeps the store's new line.
            return !key.isEmpty() && unread.key == key && unread.valueRead == valuesNow.value(key);
        });
        lines.append(kept == m_lines.end() ? line : kept->bytes);
        changed = changed || lines.back() != line;
    });
    if (!changed)
        return;
    QSaveFile file(path);
    // split and join on '\n' keep the line structure, including a final newline, which shows up as
    // an empty last element.
    const QByteArray content = lines.join('\n');
    // Commit happens only after a complete write; otherwise QSaveFile discards the new content and
    // the old file stays.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        file.commit();
}
