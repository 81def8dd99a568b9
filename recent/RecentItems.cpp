#include "recent/RecentItems.h"

#include "recent/RecentItemRecord.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr int kLowestLimit = 8;
constexpr int kHighestLimit = 64;

RateQuery homeRecord()
{
    RateQuery item;
    item.fromPostCode = SettingsStore::readText(QString(), QStringLiteral("OZip")).toStdString();
    item.fromCountry = SettingsStore::readText(QString(), QStringLiteral("OCountry")).toStdString();
    return item;
}

} // namespace

RecentItems::RecentItems(QString path) : m_path(std::move(path)) {}

void RecentItems::load()
{
    m_items.clear();
    m_listedNames.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const RateQuery home = homeRecord();
    char bytes[RecentItemRecord::kSize];
    while (file.read(bytes, sizeof bytes) == static_cast<qint64>(sizeof bytes)) {
        RateQuery item = home;
        RecentItemRecord::decode(bytes, &item);
        m_items.push_back(item);
        listName(item.itemName);
    }
}

bool RecentItems::remember(const RateQuery& item)
{
    auto same = std::find_if(m_items.begin(), m_items.end(), [&](const RateQuery& stored) {
        return stored.itemName == item.itemName;
    });
    if (same != m_items.end()) {
        *same = item;
        return false;
    }
    m_items.insert(m_items.begin(), item);
    const std::size_t dropAt = static_cast<std::size_t>(limit());
    if (m_items.size() > dropAt)
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(dropAt));
    listName(item.itemName);
    save();
    return true;
}

bool RecentItems::save() const
{
    QByteArray records;
    records.reserve(static_cast<int>(m_items.size()) * RecentItemRecord::kSize);
    for (const RateQuery& item : m_items)
        records += RecentItemRecord::encode(item);
    // A new file that replaces the old one only when complete, so a crash or a full disk keeps
    // the items that were there. Unbuffered, because a buffered write that the disk takes only
    // in part is dropped at close without an error and would be committed short.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(records) != records.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    return stored < kLowestLimit || stored > kHighestLimit ? kDefaultLimit : stored;
}

void RecentItems::listName(const std::string& name)
{
    if (std::find(m_listedNames.begin(), m_listedNames.end(), name) == m_listedNames.end())
        m_listedNames.push_back(name);
}
