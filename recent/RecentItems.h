#pragma once

#include <quotera/rate_query.h>

#include <QString>

#include <string>
#include <vector>

// The named parcels, front first (the most recently added), at most one per name (compared
// exactly), kept in a data file of 74-byte records in the same order.
//
// Several processes may share the file: every change takes the file's lock, reads the file
// afresh, makes its one change there and writes the file whole, so no process writes back a list
// that lacks another one's items.
//
// Beside the items it keeps the names a box lists: every name loaded or added this session, each
// once, in the order they came. A name whose item was dropped for the limit stays listed until
// the next load.
class RecentItems
{
public:
    static constexpr int kDefaultLimit = 16;

    // What one remember() did.
    struct Change
    {
        bool newName = false;
        // Empty when the file holds the change; otherwise one line, in a user's words, naming the
        // file and why it does not. The list in memory has the change either way.
        QString failure;
    };

    // path: the data file; the default is "Quotera.dat" in the current directory. The programs
    // always name theirs (see DataLocations).
    explicit RecentItems(QString path = QStringLiteral("Quotera.dat"));

    // Replaces the list with the file's records; a missing or unreadable file, or anything in its
    // place that is not a regular file, is an empty list, and an incomplete last record is left
    // out. The origin of each item is the home address from the settings.
    void load();
    // Stores item under its name in the file as it is now: an existing name is updated where it
    // stands; a new name goes to the front and the item at position "MaxRecent" (if any) is
    // dropped. The list becomes the file's list with this change.
    Change remember(const RateQuery& item);

    // The first item from the front with exactly this name, or null.
    const RateQuery* find(const std::string& name) const;
    const std::vector<RateQuery>& items() const;
    const std::vector<std::string>& listedNames() const;
    const QString& path() const;

    // The setting "MaxRecent"; a value outside 8..64 counts as the default.
    static int limit();

private:
    // The rules of one change, applied to m_items; whether the name was new.
    bool apply(const RateQuery& item);
    // Applies the change to the file under its lock; empty, or why the file does not hold it.
    QString store(const RateQuery& item, bool* newName);
    void listName(const std::string& name);

    QString m_path;
    std::vector<RateQuery> m_items;
    std::vector<std::string> m_listedNames;
};
