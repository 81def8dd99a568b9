#include "recent/RecentItems.h"
#include "recent/RecentItemRecord.h"
#include "settings/SettingsStore.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace {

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
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("90210"));
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
    RecentItems items(path());
    items.load();
    EXPECT_TRUE(items.items().empty());
    EXPECT_TRUE(items.remember(parcel("Small", 500)));
    EXPECT_TRUE(items.remember(parcel("Large", 9000)));

    const RecentItems again = reloaded();
    EXPECT_EQ(names(again.items()), (std::vector<std::string>{"Large", "Small"}));
    EXPECT_EQ(again.listedNames(), (std::vector<std::string>{"Large", "Small"}));
    const RateQuery* small = again.find("Small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->weight, 500);
    EXPECT_EQ(small->fromPostCode, "90210");
    EXPECT_EQ(small->fromCountry, "USA");
    EXPECT_EQ(fileBytes(path()), RecentItemRecord::encode(parcel("Large", 9000)) +
                                     RecentItemRecord::encode(parcel("Small", 500)));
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
    SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), 64);
    RecentItems items(path());
    fill(items, 30);
    SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), 8);
    const std::string atEight = items.items()[7].itemName; // moves to position 8
    items.remember(parcel("New"));
    EXPECT_EQ(items.items().size(), 30u);
    EXPECT_EQ(items.find(atEight), nullptr);
    EXPECT_EQ(items.items()[8].itemName, "Item 21");
}

TEST_F(RecentItemsTest, LimitOutsideItsRangeActsAsSixteen)
{
    for (int stored : {7, 65, -1}) {
        SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), stored);
        EXPECT_EQ(RecentItems::limit(), 16) << stored;
    }
    for (int stored : {8, 64}) {
        SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), stored);
        EXPECT_EQ(RecentItems::limit(), stored);
    }
}

TEST_F(RecentItemsTest, SameNameIsUpdatedInPlaceAndReachesTheFileOnSave)
{
    RecentItems items(path());
    fill(items, 3);
    EXPECT_FALSE(items.remember(parcel("Item 1", 4321)));
    EXPECT_EQ(names(items.items()), (std::vector<std::string>{"Item 2", "Item 1", "Item 0"}));
    EXPECT_EQ(items.listedNames().size(), 3u);
    EXPECT_EQ(reloaded().find("Item 1")->weight, 1000); // not written yet

    ASSERT_TRUE(items.save());
    const RecentItems again = reloaded();
    EXPECT_EQ(names(again.items()), (std::vector<std::string>{"Item 2", "Item 1", "Item 0"}));
    EXPECT_EQ(again.find("Item 1")->weight, 4321);
}

TEST_F(RecentItemsTest, LongNameComesBackCutAsAnotherName)
{
    RecentItems items(path());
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
    items.remember(parcel("box", 100));
    items.remember(parcel("Box", 200));
    EXPECT_EQ(items.listedNames(), (std::vector<std::string>{"box", "Box"}));
    const RecentItems again = reloaded();
    EXPECT_EQ(again.find("box")->weight, 100);
    EXPECT_EQ(again.find("Box")->weight, 200);
}

// A save that cannot finish (the file size limit stands in for a full disk) keeps the old file
// whole.
TEST_F(RecentItemsTest, InterruptedSaveKeepsTheOldFile)
{
    RecentItems items(path());
    fill(items, 10);
    const QByteArray before = fileBytes(path());
    ASSERT_EQ(before.size(), 10 * RecentItemRecord::kSize);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = items.save();
    const bool added = items.remember(parcel("Lost"));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(added);
    EXPECT_EQ(fileBytes(path()), before);
    EXPECT_EQ(names(reloaded().items()).front(), "Item 9");
}

TEST_F(RecentItemsTest, MissingOrUnwritableFileIsSilent)
{
    RecentItems missing(m_folder.filePath(QStringLiteral("none/Quotera.dat")));
    missing.load();
    EXPECT_TRUE(missing.items().empty());
    EXPECT_TRUE(missing.remember(parcel("Kept in memory")));
    EXPECT_NE(missing.find("Kept in memory"), nullptr);
    EXPECT_FALSE(missing.save());
}

} // namespace
