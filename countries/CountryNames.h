#pragma once

#include "countries/CountryList.h"

#include <QHash>
#include <QString>

#include <cstddef>

// How a country written by a person or by a shop's export is found in the country list: the
// list's own name (any case) first; then an ISO 3166 two-letter code or an English name as Qt's
// territory data knows them ("US", "United States" -> "USA"; "GB", "UK" -> "United Kingdom";
// "New Zealand" -> "Newzealand"); then the start of a name, but only when the text is longer than
// three letters and exactly one entry begins with it. Anything else finds no country, never a
// different one ("UK" is not Ukraine).
class CountryNames
{
public:
    explicit CountryNames(const CountryList& list);

    // Null when the text names no entry of the list.
    const CountryEntry* find(const QString& text) const;

private:
    const CountryEntry* onlyEntryBeginningWith(const QString& text) const;

    const CountryList& m_list;
    // Folded names and codes (lower case, letters and digits only) to the list's entries.
    QHash<QString, std::size_t> m_known;
};
