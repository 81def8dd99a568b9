#include "app/LineFit.h"

#include <vector>

namespace {

// Letters of the part after the name that an entry keeps at the least.
constexpr qsizetype kLeastKept = 4;
const QString kEllipsis = QStringLiteral("\u2026");

struct Entry
{
    QString head; // up to and including the first ": ", never shortened
    QString rest;
    qsizetype kept = 0; // letters of rest shown

    static Entry of(const QString& text)
    {
        const qsizetype colon = text.indexOf(QStringLiteral(": "));
        const qsizetype split = colon < 0 ? 0 : colon + 2;
        Entry entry{text.left(split), text.mid(split), 0};
        entry.kept = entry.rest.size();
        return entry;
    }
    bool canShrink() const { return kept > kLeastKept; }
    QString shown() const
    {
        if (kept >= rest.size())
            return head + rest;
        const qsizetype right = kept / 2;
        return head + rest.left(kept - right) + kEllipsis + rest.right(right);
    }
};

QString joined(const std::vector<Entry>& entries, const QString& separator)
{
    QStringList shown;
    for (const Entry& entry : entries)
        shown << entry.shown();
    return shown.join(separator);
}

} // namespace

QString LineFit::fitted(const QStringList& entries, const QString& separator, int room,
                        const std::function<int(const QString&)>& width)
{
    std::vector<Entry> parts;
    for (const QString& text : entries)
        parts.push_back(Entry::of(text));
    QString line = joined(parts, separator);
    while (width(line) > room) {
        Entry* widest = nullptr;
        int widestWidth = -1;
        for (Entry& entry : parts) {
            if (!entry.canShrink())
                continue;
            const int entryWidth = width(entry.shown());
            if (entryWidth > widestWidth) {
                widest = &entry;
                widestWidth = entryWidth;
            }
        }
        if (!widest)
            break;
        --widest->kept;
        line = joined(parts, separator);
    }
    return line;
}
