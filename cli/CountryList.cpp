/*
 * Turns the country list text into entries the way the program reads the file. The text is cut
 * into lines of at most 259 bytes, line breaks are stripped, comment and blank lines are dropped,
 * and each line is split at its first colon. The list is then stable-sorted by name without regard
 * to case. readFile only supplies the bytes, and findByPrefix walks the sorted entries, so its
 * match is the first in that order.
 */
#include "cli/CountryList.h"

#include <QFile>

#include <algorithm>

namespace {

// The program reads the file line by line into a fixed buffer; a longer line goes on as the
// next line.
constexpr int kMaxLineChars = 259;

// Entries are 8-bit text; comparing as Latin-1 keeps every byte meaningful.
QString displayName(const QByteArray& name)
{
    return QString::fromLatin1(name);
}

QByteArray withoutLineBreak(QByteArray line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

CountryList CountryList::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(file.readAll());
}

CountryList CountryList::fromText(const QByteArray& text)
{
    CountryList list;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf('\n', start);
        qsizetype end = newline < 0 ? text.size() : newline + 1;
        // Example: a 300-byte line plus its newline gives a 259-byte entry first, then an entry of
        // the remaining 41 bytes.
        end = std::min(end, start + kMaxLineChars);
        list.add(withoutLineBreak(text.mid(start, end - start)));
        start = end;
    }
    list.sort();
    return list;
}

void CountryList::add(const QByteArray& line)
{
    if (line.isEmpty() || line.startsWith('#'))
        return;
    CountryEntry entry;
    // Only the first colon splits, so the pattern itself may contain colons.
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) {
        entry.name = line;
    } else {
        entry.name = line.left(colon);
        entry.postCodePattern = line.mid(colon + 1);
    }
    m_entries.push_back(entry);
}

void CountryList::sort()
{
    // A stable sort keeps entries that compare equal, duplicates included, in file order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const CountryEntry& left, const CountryEntry& right) {
                         return displayName(left.name).compare(displayName(right.name),
                                                               Qt::CaseInsensitive) < 0;
                     });
}

const CountryEntry* CountryList::findByPrefix(const QString& prefix) const
{
    if (prefix.isEmpty())
        return nullptr;
    for (const CountryEntry& entry : m_entries) {
        if (displayName(entry.name).startsWith(prefix, Qt::CaseInsensitive))
            return &entry;
    }
    return nullptr;
}
