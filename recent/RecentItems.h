#pragma once

#include "query/rate_query.h"

#include <QString>

#include <string>
#include <vector>

// The named parcels, front first (the most recently added), at most one per name (compared
// exactly), kept in a data file of 74-byte records in the same order.
//
// Beside the items it keeps the names a box lists: every name loaded or added this session, each
// once, in the order they came. A name whose item was dropped for the limit stays listed until
// the next load.
class RecentItems
{
public:
    static constexpr int kDefaultLimit = 16;

    // path: the data file; the default is "Quotera.dat" in the current directory.
    explicit RecentItems(QString path = QStringLiteral("Quotera.dat"));

    // Replaces the list with the file's records; a missing or unreadable file is an empty list,
    // and an incomplete last record is left out. The origin of each item is the home address
    // from the settings.
    void load();
    // Stores item under its name. An existing name is updated where it stands and the file is
    // left for save(); a new name goes to the front, the item at position "MaxRecent" (if any)
    // is dropped, and the file is written. Returns whether the name was new.
    bool remember(const RateQuery& item);
    // Writes every item; false (and the old file whole) when the file could not be written.
    bool save() const;

    // The first item from the front with exactly this name, or null.
    const RateQuery* find(const std::string& name) const;
    const std::vector<RateQuery>& items() const;
    const std::vector<std::string>& listedNames() const;
    const QString& path() const;

    // The setting "MaxRecent"; a value outside 8..64 counts as the default.
    static int limit();

private:
    void listName(const std::string& name);

    QString m_path;
    std::vector<RateQuery> m_items;
    std::vector<std::string> m_listedNames;
};
