/*
 * Splits each entry into a fixed head and its words. It then drops words one at a time from the
 * widest entry that can still shrink, until the joined line fits or no entry can shrink.
 */
#include "app/LineFit.h"

#include <vector>

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

struct Entry
{
    QString head; // up to and including the first ": ", never shortened
    QStringList words;
    qsizetype kept = 0; // words shown

    static Entry of(const QString& text)
    {
        const qsizetype colon = text.indexOf(QStringLiteral(": "));
        // Example: "Posterna: no answer (timed out)" gives the head "Posterna: " and four words.
        // Without ": " the head is empty and the whole text is split into words.
        const qsizetype split = colon < 0 ? 0 : colon + 2;
        Entry entry{text.left(split), text.mid(split).split(QLatin1Char(' ')), 0};
        entry.kept = entry.words.size();
        return entry;
    }
    // The first word stays, so an entry never shows its name alone.
    bool canShrink() const { return kept > 1; }
    QString shown() const
    {
        const QString text = head + words.mid(0, kept).join(QLatin1Char(' '));
        // The ellipsis counts in the width, because the loop measures shown().
        return kept < words.size() ? text + kEllipsis : text;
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
            // Strictly wider, so of equally wide entries the first one is shortened.
            if (entryWidth > widestWidth) {
                widest = &entry;
                widestWidth = entryWidth;
            }
        }
        // Every entry is down to one word, so the line is returned even though it is too wide.
        if (!widest)
            break;
        --widest->kept;
        line = joined(parts, separator);
    }
    return line;
}
