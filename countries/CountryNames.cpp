/*
 * Maps a country as people write it to an entry of the country list. The constructor indexes the
 * folded list names, then adds a fixed table of other names and every territory name and
 * two-letter code Qt knows, each only when it leads to a list entry. find then tries the exact
 * name, then the folded index, and last a unique prefix of at least four characters.
 */
#include "countries/CountryNames.h"

#include <QLocale>

namespace {

// "New Zealand", "new-zealand" and "Newzealand" are one name.
QString folded(const QString& text)
{
    QString key;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            key += c.toLower();
    }
    return key;
}

// Names Qt's territory data writes otherwise than the list, and names people use besides them.
struct OtherName
{
    const char* name;
    const char* listName;
};

const OtherName kOtherNames[] = {
    {"United States", "USA"},
    {"UK", "United Kingdom"},
    {"Great Britain", "United Kingdom"},
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

} // namespace

CountryNames::CountryNames(const CountryList& list) : m_list(list)
{
    QHash<QString, std::size_t> byListName;
    const auto& entries = list.entries();
    for (std::size_t index = 0; index < entries.size(); ++index)
        byListName.insert(folded(CountryEntry::text(entries[index].name)), index);
    const auto listIndex = [&byListName](const QString& name) {
        return byListName.value(folded(name), kNone);
    };
    for (const OtherName& other : kOtherNames) {
        const std::size_t index = listIndex(QString::fromUtf8(other.listName));
        if (index != kNone)
            m_known.insert(folded(QString::fromUtf8(other.name)), index);
    }
    for (int value = 1; value <= static_cast<int>(QLocale::LastTerritory); ++value) {
        const auto territory = static_cast<QLocale::Territory>(value);
        const QString name = QLocale::territoryToString(territory);
        // A territory name already in the other-name table keeps that table's entry, and its code
        // follows it: if Qt names a territory "United States", that name leads to "USA" and the
        // territory's code is added for the same entry.
        const std::size_t index = m_known.value(folded(name), listIndex(name));
        if (index == kNone)
            continue;
        m_known.insert(folded(name), index);
        const QString code = QLocale::territoryToCode(territory);
        if (code.size() == 2)
            m_known.insert(folded(code), index);
    }
}

const CountryEntry* CountryNames::find(const QString& text) const
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return nullptr;
    const auto& entries = m_list.entries();
    for (const CountryEntry& entry : entries) {
        if (CountryEntry::text(entry.name).compare(typed, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    const auto known = m_known.constFind(folded(typed));
    if (known != m_known.constEnd())
        return &entries[*known];
    return onlyEntryBeginningWith(typed);
}

const CountryEntry* CountryNames::onlyEntryBeginningWith(const QString& text) const
{
    constexpr qsizetype kShortestPrefix = 4;
    if (text.size() < kShortestPrefix)
        return nullptr;
    const CountryEntry* found = nullptr;
    for (const CountryEntry& entry : m_list.entries()) {
        if (!CountryEntry::text(entry.name).startsWith(text, Qt::CaseInsensitive))
            continue;
        // A second match makes the prefix ambiguous, so nothing is returned rather than the first
        // match: with both Australia and Austria in the list, "Aust" finds neither.
        if (found)
            return nullptr;
        found = &entry;
    }
    return found;
}
