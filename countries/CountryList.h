#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// One entry of the country list file: the name sent to the carrier modules and an optional
// postal-code pattern, both UTF-8.
struct CountryEntry
{
    QByteArray name;
    QByteArray postCodePattern; // empty when the line had no ":"

    // A name as the lists show it and compare it.
    static QString text(const QByteArray& name) { return QString::fromUtf8(name); }
};

// The country list file ("Country.txt"): one entry per line, "#" lines and empty lines skipped,
// "name:pattern" or a bare name. Entries are kept sorted without regard to case, as the window's
// list shows them; duplicates stay. Shared by the window and the command line, so it needs no
// toolkit beyond Qt Core.
class CountryList
{
public:
    // Beyond this the rest of the file is not read: a real list is a few kilobytes.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // A missing or unreadable file, or anything but a regular file (a FIFO, a device, or a link
    // to one), gives an empty list.
    static CountryList readFile(const QString& path);
    // A UTF-8 byte-order mark at the start is skipped; LF, CR LF and a lone CR each end a line.
    // Each line is UTF-8 when it is valid UTF-8, otherwise Latin-1, and is kept as UTF-8.
    static CountryList fromText(const QByteArray& text);

    const std::vector<CountryEntry>& entries() const { return m_entries; }

    // The first entry whose name begins with prefix, ignoring case; null when none does or the
    // prefix is empty.
    const CountryEntry* findByPrefix(const QString& prefix) const;
    // The index of the entry the drop-down list's own search selects for prefix: from the second
    // entry to the end, then the first ("A" in "Aland", "Albania" gives "Albania"); an empty
    // prefix matches any entry. Kept apart from findByPrefix on purpose: the options page's home
    // country and the grab choose as the list's own search does.
    std::optional<std::size_t> indexByDropDownSearch(const QString& prefix) const;
    // Whether a post code goes with an address in the country of that name (any case): none is
    // chosen yet, or its entry has a post-code pattern. A name not in the list needs none.
    bool needsPostCode(const QString& name) const;

private:
    void add(const QByteArray& line);
    void sort();

    std::vector<CountryEntry> m_entries;
};
