#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One entry of the country list file: the name sent to the carrier modules and an optional
// postal-code pattern.
struct CountryEntry
{
    QByteArray name;
    QByteArray postCodePattern; // empty when the line had no ":"
};

// The country list file ("Country.txt"): one entry per line, "#" lines and empty lines skipped,
// "name:pattern" or a bare name. Entries are kept sorted without regard to case, as the window's
// list shows them; duplicates stay.
class CountryList
{
public:
    // A missing or unreadable file gives an empty list.
    static CountryList readFile(const QString& path);
    static CountryList fromText(const QByteArray& text);

    const std::vector<CountryEntry>& entries() const { return m_entries; }

    // The first entry whose name begins with prefix, ignoring case; null when none does or the
    // prefix is empty.
    const CountryEntry* findByPrefix(const QString& prefix) const;

private:
    void add(const QByteArray& line);
    void sort();

    std::vector<CountryEntry> m_entries;
};
