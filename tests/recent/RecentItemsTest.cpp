/*
 * Exercises RecentItems, the list of recent parcels stored front first as whole records in one
 * file. load reads the file. remember adds or updates an item by exact name and stores at once,
 * returning a Change that says whether the name was new and holds any failure text. find looks an
 * item up, and listedNames gives the names the box shows. Each test has its own settings sandbox
 * and temporary folder, and reloaded() stands for a restart.
 */
#include "recent/RecentItems.h"
#include "recent/RecentItemRecord.h"
#include "settings/SettingsStore.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// No origin is set, so any origin seen after a reload comes from the settings, not from the
// record.
RateQuery parcel(const std::string& name, std::int32_t grams = 1000)
{
    RateQuery item;
    item.itemName = name;
    item.toCountry = "Canada";
    item.toPostCode = "K1A 0B1";
    item.weight = grams;
    item.length = 300;
    item.height = 200;
    item.width = 100;
    item.declaredValue = 25.5;
    return item;
}

std::vector<std::string> names(const std::vector<RateQuery>& items)
{
    std::vector<std::string> result;
    for (const RateQuery& item : items)
        result.push_back(item.itemName);
    return result;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RecentItemsTest : public testing::Test
{
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("Quotera.dat")); }

    // Remembers count items named "Item 0" (the back) to "Item <count-1>" (the front).
    void fill(RecentItems& items, int count)
    {
        for (int i = 0; i < count; ++i)
            items.remember(parcel("Item " + std::to_string(i)));
    }

    // A new instance that reads the file, as happens after a restart.
    RecentItems reloaded() const
    {
        RecentItems items(path());
        items.load();
        return items;
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_folder;
};

TEST_F(RecentItemsTest, SurvivesARestartFrontFirst)
{
    // The record has no origin fields, so the reloaded item has to take its origin from these
    // settings.
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("90210"));
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
    RecentItems items(path());
    items.load();
    EXPECT_TRUE(items.items().empty());
    // newName is true for a name that is not yet in the list.
    EXPECT_TRUE(items.remember(parcel("Small", 500)).newName);
    EXPECT_TRUE(items.remember(parcel("Large", 9000)).newName);

    const RecentItems again = reloaded();
    EXPECT_EQ(names(again.items()), (std::vector<std::string>{"Large", "Small"}));
    EXPECT_EQ(again.listedNames(), (std::vector<std::string>{"Large", "Small"}));
    const RateQuery* small = again.find("Small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->weight, 500);
    EXPECT_EQ(small->fromPostCode, "90210");
    EXPECT_EQ(small->fromCountry, "USA");
    // The file holds the records in list order with nothing around them. Encoding a parcel with no
    // origin gives exactly what was stored.
    EXPECT_EQ(fileBytes(path()), RecentItemRecord::encode(parcel("Large", 9000)) +
                                     RecentItemRecord::encode(parcel("Small", 500)));
}

// A save killed on the way leaves its new file behind; the next save removes such files once
// they are over a minute old, and leaves a save in progress (a fresh one) and every other file.
TEST_F(RecentItemsTest, ASaveRemovesLeftoversOfKilledSavesOnly)
{
    // Two minutes back, past the one-minute age at which leftovers are removed.
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-120);
    const struct
    {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {"Quotera.dat.aB3xQ9", true, true},   {"Quotera.dat.Zz0000", true, true},
        {"Quotera.dat.Cd4yR0", false, false}, {"Quotera.dat.lock1", true, false},
        {"Quotera.dat.bak", true, false},     {"Quotera.dat.ab-123", true, false},
        {"Other.dat.aB3xQ9", true, false},    {"Quotera.dat.aB3xQ90", true, false},
    };
    // Only the two old names made of "Quotera.dat." and six letters or digits are expected to go.
    // The fresh one stays, and so do a shorter, longer or dashed suffix and a different base name.
    for (const auto& c : cases) {
        QFile file(m_folder.filePath(QString::fromUtf8(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
        ASSERT_TRUE(file.flush()); // a write at close would make the file new again
        if (c.old) {
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
    }
    RecentItems items(path());
    items.load();
    // An empty failure text means the store worked.
    EXPECT_TRUE(items.remember(parcel("Small")).failure.isEmpty());
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(m_folder.filePath(QString::fromUtf8(c.name))), !c.removed)
            << c.name;
    EXPECT_EQ(names(reloaded().items()), std::vector<std::string>{"Small"});
}

TEST_F(RecentItemsTest, IncompleteLastRecordIsLeftOut)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RecentItemRecord::encode(parcel("One")) + RecentItemRecord::encode(parcel("Two")) +
               RecentItemRecord::encode(parcel("Three")).left(73));
    file.close();
    EXPECT_EQ(names(reloaded().items()), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(RecentItemsTest, FullListDropsTheBackItemButTheBoxKeepsItsName)
{
    RecentItems items(path());
    // The default limit is 16, so the 17th remember drops the back item, Item 0. listedNames keeps
    // it and lists names in the order they were first added, oldest first.
    fill(items, 16);
    items.remember(parcel("New"));
    ASSERT_EQ(items.items().size(), 16u);
    EXPECT_EQ(items.items().front().itemName, "New");
    EXPECT_EQ(items.items().back().itemName, "Item 1");
    EXPECT_EQ(items.find("Item 0"), nullptr);
    EXPECT_EQ(items.listedNames().front(), "Item 0");
    EXPECT_EQ(items.listedNames().back(), "New");
    EXPECT_EQ(reloaded().items().size(), 16u);
}

TEST_F(RecentItemsTest, LoweredLimitDropsOnlyThePositionAtTheLimit)
{
    // The limit is raised to 64 first so all 30 items stay, then lowered to 8.
    SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), 64);
    RecentItems items(path());
    fill(items, 30);
    SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), 8);
    // When New goes to the front, the item at index 7 moves to index 8, the limit, and is the only
    // one dropped. That leaves 30 + 1 - 1 = 30 items, with Item 21 back at index 8.
    const std::string atEight = items.items()[7].itemName; // moves to position 8
    items.remember(parcel("New"));
    EXPECT_EQ(items.items().size(), 30u);
    EXPECT_EQ(items.find(atEight), nullptr);
    EXPECT_EQ(items.items()[8].itemName, "Item 21");
}

TEST_F(RecentItemsTest, LimitOutsideItsRangeActsAsSixteen)
{
    // Only values from 8 to 64 are taken as stored; 7, 65 and -1 all give 16.
    for (int stored : {7, 65, -1}) {
        SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), stored);
        EXPECT_EQ(RecentItems::limit(), 16) << stored;
    }
    for (int stored : {8, 64}) {
        SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), stored);
        EXPECT_EQ(RecentItems::limit(), stored);
    }
}

TEST_F(RecentItemsTest, SameNameIsUpdatedInPlaceAndReachesTheFileAtOnce)
{
    RecentItems items(path());
    fill(items, 3);
    const RecentItems::Change change = items.remember(parcel("Item 1", 4321));
    // Remembering a name already in the list changes that item where it stands. It is not moved to
    // the front and gets no new box entry.
    EXPECT_FALSE(change.newName);
    EXPECT_TRUE(change.failure.isEmpty()) << change.failure.toStdString();
    EXPECT_EQ(names(items.items()), (std::vector<std::string>{"Item 2", "Item 1", "Item 0"}));
    EXPECT_EQ(items.listedNames().size(), 3u);

    const RecentItems again = reloaded();
    EXPECT_EQ(names(again.items()), (std::vector<std::string>{"Item 2", "Item 1", "Item 0"}));
    EXPECT_EQ(again.find("Item 1")->weight, 4321);
}

TEST_F(RecentItemsTest, LongNameComesBackCutAsAnotherName)
{
    RecentItems items(path());
    // This string is 24 bytes, past the 20-byte name field, so the file keeps only its first 20
    // bytes.
    const std::string longName = "Twenty-five characters!!";
    items.remember(parcel(longName));
    EXPECT_NE(items.find(longName), nullptr);
    const RecentItems again = reloaded();
    EXPECT_EQ(again.find(longName), nullptr);
    EXPECT_NE(again.find(longName.substr(0, 20)), nullptr);
}

TEST_F(RecentItemsTest, NamesDifferingInCaseAreTwoItems)
{
    RecentItems items(path());
    // Names are matched with case, so these are two separate entries.
    items.remember(parcel("box", 100));
    items.remember(parcel("Box", 200));
    EXPECT_EQ(items.listedNames(), (std::vector<std::string>{"box", "Box"}));
    const RecentItems again = reloaded();
    EXPECT_EQ(again.find("box")->weight, 100);
    EXPECT_EQ(again.find("Box")->weight, 200);
}

// A store that cannot finish (the file size limit stands in for a full disk) keeps the old file
// whole and says why, naming the file.
TEST_F(RecentItemsTest, InterruptedStoreKeepsTheOldFileAndSaysWhy)
{
    RecentItems items(path());
    fill(items, 10);
    const QByteArray before = fileBytes(path());
    ASSERT_EQ(before.size(), 10 * RecentItemRecord::kSize);

    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring the
    // signal makes the write fail instead. The 10 records already take 740 bytes, far past 100.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const RecentItems::Change change = items.remember(parcel("Lost"));
    // The limit and the handler are restored before any assertion, so a failing check does not
    // leave them in place.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The item is kept in memory and counts as new even though the store failed. The failure text
    // names the item in quotes and names the file.
    EXPECT_TRUE(change.newName);
    EXPECT_TRUE(change.failure.contains(QStringLiteral("\"Lost\"")))
        << change.failure.toStdString();
    EXPECT_TRUE(change.failure.contains(path())) << change.failure.toStdString();
    EXPECT_NE(items.find("Lost"), nullptr);
    // The file still holds the same 10 records, and a reload still starts with Item 9.
    EXPECT_EQ(fileBytes(path()), before);
    EXPECT_EQ(names(reloaded().items()).front(), "Item 9");
}

// What stands where the file should be: each gives an empty list at once, and a store that
// fails with a reason, keeps the item in memory and leaves what is there alone.
struct BlockedPlace
{
    const char* name;
    const char* reason;
    // Builds whatever stands at the path before the list is created.
    void (*make)(const QString& path);
};

class RecentItemsBlocked : public RecentItemsTest, public testing::WithParamInterface<BlockedPlace>
{
};

TEST_P(RecentItemsBlocked, LoadsNothingAndStoringSaysWhy)
{
    GetParam().make(path());
    RecentItems items(path());
    items.load();
    EXPECT_TRUE(items.items().empty());
    const RecentItems::Change change = items.remember(parcel("Kept in memory"));
    EXPECT_TRUE(change.newName);
    // reason is the part of the failure text that says what stands at the path.
    EXPECT_TRUE(change.failure.contains(QString::fromLatin1(GetParam().reason)))
        << change.failure.toStdString();
    EXPECT_TRUE(change.failure.contains(QStringLiteral("\"Kept in memory\"")));
    EXPECT_NE(items.find("Kept in memory"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    RecentItems, RecentItemsBlocked,
    testing::Values(BlockedPlace{"Folder", "it is a folder, not a file",
                                 [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
                    BlockedPlace{"Pipe", "it is not an ordinary file",
                                 [](const QString& path) {
                                     // Opening a pipe for reading waits for a writer, so an empty
                                     // list "at once" means load does not get stuck on it.
                                     ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600),
                                               0);
                                 }},
                    BlockedPlace{"LinkToAnEndlessDevice", "it is not an ordinary file",
                                 [](const QString& path) {
                                     // A read through this link would never end.
                                     ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecentItemsTest, MissingFolderIsAnEmptyListAndAStoreThatSaysWhy)
{
    // The folder "none" is never created, so load finds nothing and the store must fail and name
    // the path.
    RecentItems missing(m_folder.filePath(QStringLiteral("none/Quotera.dat")));
    missing.load();
    EXPECT_TRUE(missing.items().empty());
    const RecentItems::Change change = missing.remember(parcel("Kept in memory"));
    EXPECT_TRUE(change.newName);
    EXPECT_NE(missing.find("Kept in memory"), nullptr);
    EXPECT_TRUE(change.failure.contains(QStringLiteral("none/Quotera.dat")))
        << change.failure.toStdString();
}

TEST_F(RecentItemsTest, ReadOnlyFolderKeepsTheFileAndSaysWhy)
{
    RecentItems items(path());
    fill(items, 2);
    const QByteArray before = fileBytes(path());
    const QString folder = m_folder.path();
    // With only read and search rights, no new file can be made in the folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const RecentItems::Change change = items.remember(parcel("New"));
    // Write access is restored before any check or skip, so the temporary folder can still be
    // removed.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The super-user is not held back by folder permissions, so the check would mean nothing in
    // that case.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into a read-only folder";
    EXPECT_TRUE(change.failure.contains(QStringLiteral("the folder cannot be written to")))
        << change.failure.toStdString();
    EXPECT_EQ(fileBytes(path()), before);
}

// Only the records the limit rule can keep are read; the rest goes at the next store. An
// unbounded read of 80,000 names took seconds and the memory of the whole file.
TEST_F(RecentItemsTest, ReadsNoMoreRecordsThanTheLimitCanKeep)
{
    // Limit 64. Of the 80,000 records only 65 are read, one more than the limit, ending with Name
    // 64.
    SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), 64);
    QByteArray records;
    for (int i = 0; i < 80000; ++i)
        records += RecentItemRecord::encode(parcel("Name " + std::to_string(i)));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(records);
    file.close();

    RecentItems items(path());
    items.load();
    ASSERT_EQ(items.items().size(), 65u);
    EXPECT_EQ(items.items().back().itemName, "Name 64");
    EXPECT_EQ(items.listedNames().size(), 65u);
    EXPECT_TRUE(items.remember(parcel("New")).failure.isEmpty());
    // The store writes back 65 records: New at the front, and the record pushed to position 64
    // dropped.
    EXPECT_EQ(fileBytes(path()).size(), 65 * RecentItemRecord::kSize);
    EXPECT_EQ(names(reloaded().items()).front(), "New");
}

// Two users of one file, as the window and the command line: neither writes back a list that
// lacks the other's items.
TEST_F(RecentItemsTest, EveryChangeStartsFromTheFileAsItIsNow)
{
    // Two instances share one file. window has seen nothing of Other by the time it makes its
    // second and third changes.
    RecentItems window(path());
    window.load();
    window.remember(parcel("Window first"));
    RecentItems other(path());
    other.load();
    other.remember(parcel("Other"));
    // Updating Window first in place keeps it behind Other, which went to the front after it.
    window.remember(parcel("Window first", 777));
    window.remember(parcel("Window second"));
    EXPECT_EQ(names(reloaded().items()),
              (std::vector<std::string>{"Window second", "Other", "Window first"}));
    EXPECT_EQ(reloaded().find("Window first")->weight, 777);
    // listedNames holds only the names this instance remembered itself, so Other is not among
    // them.
    EXPECT_EQ(window.listedNames(), (std::vector<std::string>{"Window first", "Window second"}));
}

} // namespace
