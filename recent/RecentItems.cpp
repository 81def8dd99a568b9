/*
 * Keeps the list of named parcels in memory and in its data file. load replaces the list from the
 * file. remember calls store, which takes the file lock, re-reads the file, applies the one change
 * through apply and writes the whole list back. If the lock, read or write fails, the change is
 * still applied in memory and the reason returns as a failure line. listName keeps a separate list
 * of names seen this session, which only load clears.
 */
#include "recent/RecentItems.h"

#include "recent/RecentItemsFile.h"
#include "settings/HomeRecord.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The range "MaxRecent" must fall in; limit() treats anything outside it as the default.
constexpr int kLowestLimit = 8;
constexpr int kHighestLimit = 64;

QString failure(const QString& path, const RateQuery& item, const QString& reason)
{
    return QStringLiteral("the item \"%1\" was not stored in %2: %3")
        .arg(QString::fromStdString(item.itemName),
             QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
}

} // namespace

RecentItems::RecentItems(QString path) : m_path(std::move(path)) {}

void RecentItems::load()
{
    m_listedNames.clear();
    QString problem;
    // The read problem is dropped here: load treats any failure as an empty list.
    m_items =
        RecentItemsFile(m_path).read(homeRecord(), &problem).value_or(std::vector<RateQuery>());
    for (const RateQuery& item : m_items)
        listName(item.itemName);
}

RecentItems::Change RecentItems::remember(const RateQuery& item)
{
    Change change;
    const QString reason = store(item, &change.newName);
    if (!reason.isEmpty())
        change.failure = failure(m_path, item, reason);
    // Listed even when storing failed, because the list in memory holds the change either way.
    listName(item.itemName);
    return change;
}

QString RecentItems::store(const RateQuery& item, bool* newName)
{
    RecentItemsFile file(m_path);
    QString reason = file.lock();
    if (reason.isEmpty()) {
        std::optional<std::vector<RateQuery>> stored = file.read(homeRecord(), &reason);
        if (stored) {
            // Starts from what the file holds now, so changes made by other processes are kept
            // before this one goes in.
            m_items = std::move(*stored);
            *newName = apply(item);
            // The lock is released when file is destroyed on return.
            return file.write(m_items);
        }
    }
    // The file is left as it is: written without what could not be read, it would lose items.
    *newName = apply(item);
    return reason;
}

bool RecentItems::apply(const RateQuery& item)
{
    auto same = std::find_if(m_items.begin(), m_items.end(), [&](const RateQuery& stored) {
        return stored.itemName == item.itemName;
    });
    if (same != m_items.end()) {
        *same = item;
        return false;
    }
    // A new name goes to the front. If that pushes the size past the limit, the one item at index
    // limit is removed: with limit 16 and 16 items, the insert makes 17 and index 16 is erased.
    m_items.insert(m_items.begin(), item);
    const std::size_t dropAt = static_cast<std::size_t>(limit());
    if (m_items.size() > dropAt)
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(dropAt));
    return true;
}

const RateQuery* RecentItems::find(const std::string& name) const
{
    for (const RateQuery& item : m_items)
        if (item.itemName == name)
            return &item;
    return nullptr;
}

const std::vector<RateQuery>& RecentItems::items() const
{
    return m_items;
}

const std::vector<std::string>& RecentItems::listedNames() const
{
    return m_listedNames;
}

const QString& RecentItems::path() const
{
    return m_path;
}

int RecentItems::limit()
{
    const int stored =
        SettingsStore::readInt(QString(), QStringLiteral("MaxRecent"), kDefaultLimit);
    // With the default of 16, a stored 4 or 100 gives 16, while 40 stays 40.
    return stored < kLowestLimit || stored > kHighestLimit ? kDefaultLimit : stored;
}

void RecentItems::listName(const std::string& name)
{
    // A linear search, so each name is kept once in first-seen order.
    if (std::find(m_listedNames.begin(), m_listedNames.end(), name) == m_listedNames.end())
        m_listedNames.push_back(name);
}
