#include "countries/CountryList.h"

#include "record/CarrierText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// The program reads the file line by line into a fixed buffer; a longer line goes on as the
// next line.
constexpr int kMaxLineChars = 259;

const QByteArray kUtf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

QString displayName(const QByteArray& name)
{
    return CountryEntry::text(name);
}

// Compared as the list sorts its names.
bool beginsWith(const CountryEntry& entry, const QString& prefix)
{
    return displayName(entry.name).startsWith(prefix, Qt::CaseInsensitive);
}

// One "\n" per line end, whether the file was written with LF, CR LF or CR alone, as a text-mode
// read would give it on the system that wrote it.
QByteArray withUnixLineEnds(QByteArray text)
{
    if (text.startsWith(kUtf8ByteOrderMark))
        text.remove(0, kUtf8ByteOrderMark.size());
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

} // namespace

CountryList CountryList::readFile(const QString& path)
{
    // Only a regular file: a FIFO would block the open, and a link to an endless device would
    // never end.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(file.read(kMaxFileBytes));
}

CountryList CountryList::fromText(const QByteArray& text)
{
    const QByteArray lines = withUnixLineEnds(text);
    CountryList list;
    qsizetype start = 0;
    while (start < lines.size()) {
        const qsizetype newline = lines.indexOf('\n', start);
        qsizetype end = newline < 0 ? lines.size() : newline + 1;
        end = std::min(end, start + kMaxLineChars);
        QByteArray line = lines.mid(start, end - start);
        if (line.endsWith('\n'))
            line.chop(1);
        list.add(line);
        start = end;
    }
    list.sort();
    return list;
}

void CountryList::add(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.startsWith('#'))
        return;
    // Each line by the rule for carrier text, so that a list saved as Latin-1 matches copied
    // text, which is UTF-8, as well as one saved as UTF-8 does.
    const QByteArray line = CarrierText::decode(bytes).toUtf8();
    CountryEntry entry;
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
    // Each name is made displayable once, not twice for every comparison.
    struct Sorted
    {
        QString name;
        CountryEntry entry;
    };
    std::vector<Sorted> sorted;
    sorted.reserve(m_entries.size());
    for (CountryEntry& entry : m_entries)
        sorted.push_back({displayName(entry.name), std::move(entry)});
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& left, const Sorted& right) {
        return left.name.compare(right.name, Qt::CaseInsensitive) < 0;
    });
    for (std::size_t index = 0; index < sorted.size(); ++index)
        m_entries[index] = std::move(sorted[index].entry);
}

const CountryEntry* CountryList::findByPrefix(const QString& prefix) const
{
    if (prefix.isEmpty())
        return nullptr;
    for (const CountryEntry& entry : m_entries) {
        if (beginsWith(entry, prefix))
            return &entry;
    }
    return nullptr;
}

bool CountryList::needsPostCode(const QString& name) const
{
    if (name.trimmed().isEmpty())
        return true;
    for (const CountryEntry& entry : m_entries) {
        if (CountryEntry::text(entry.name).compare(name, Qt::CaseInsensitive) == 0)
            return !entry.postCodePattern.trimmed().isEmpty();
    }
    return false;
}

std::optional<std::size_t> CountryList::indexByDropDownSearch(const QString& prefix) const
{
    for (std::size_t step = 1; step <= m_entries.size(); ++step) {
        const std::size_t index = step % m_entries.size();
        if (beginsWith(m_entries[index], prefix))
            return index;
    }
    return std::nullopt;
}
