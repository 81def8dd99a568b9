// The input as the data file of the named parcels: loaded as the window and the command line load
// it, then one item remembered under the file's lock with a limit ("MaxRecent") taken from the
// input's length, in or out of its range. Checked: the records read back byte for byte, the list
// the limit rule makes, and the file holding exactly that list afterwards.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"
#include "fuzz/FuzzSettings.h"
#include "recent/RecentItemRecord.h"
#include "recent/RecentItems.h"
#include "recent/RecentItemsFile.h"
#include "settings/SettingsStore.h"
#include "tests/support/TestParcel.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Out-of-range values included: they must act as the default.
constexpr int kLimitChoices = 70;

const QString& dataFile()
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("Quotera.dat"));
    return path;
}

void writeFile(const std::uint8_t* data, std::size_t size)
{
    QFile file(dataFile());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
               static_cast<qint64>(size));
}

QByteArray readFile()
{
    QFile file(dataFile());
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The record as it must come back from a read and a write: each text field up to its first zero
// byte, zero-filled after it; the numbers bit for bit.
QByteArray normalised(const char* record)
{
    QByteArray bytes(record, RecentItemRecord::kSize);
    constexpr int kCountryAt = RecentItemRecord::kNameWidth;
    constexpr int kPostCodeAt = kCountryAt + RecentItemRecord::kCountryWidth;
    const int fields[][2] = {{0, RecentItemRecord::kNameWidth},
                             {kCountryAt, RecentItemRecord::kCountryWidth},
                             {kPostCodeAt, RecentItemRecord::kPostCodeWidth}};
    for (const auto& [at, width] : fields) {
        const qsizetype zero = bytes.indexOf('\0', at);
        if (zero >= 0 && zero < at + width)
            std::fill(bytes.begin() + zero, bytes.begin() + at + width, '\0');
    }
    return bytes;
}

bool sameItem(const RateQuery& left, const RateQuery& right)
{
    return RecentItemRecord::encode(left) == RecentItemRecord::encode(right) &&
           left.fromPostCode == right.fromPostCode && left.fromCountry == right.fromCountry;
}

bool sameList(const std::vector<RateQuery>& left, const std::vector<RateQuery>& right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), sameItem);
}

void checkLoaded(const RecentItems& items, const std::uint8_t* data, std::size_t size)
{
    const std::size_t records =
        std::min<std::size_t>(size / RecentItemRecord::kSize, RecentItemsFile::kMaxRecords);
    FUZZ_CHECK(items.items().size() == records);
    for (std::size_t i = 0; i < records; ++i) {
        const RateQuery& item = items.items()[i];
        const char* record = reinterpret_cast<const char*>(data) + i * RecentItemRecord::kSize;
        FUZZ_CHECK(RecentItemRecord::encode(item) == normalised(record));
        FUZZ_CHECK(item.fromPostCode == "90210" && item.fromCountry == "USA");
        const RateQuery* found = items.find(item.itemName);
        FUZZ_CHECK(found && found <= &item && found->itemName == item.itemName);
    }
    // Each name once, in the order of the list.
    std::vector<std::string> expected;
    for (const RateQuery& item : items.items())
        if (std::find(expected.begin(), expected.end(), item.itemName) == expected.end())
            expected.push_back(item.itemName);
    FUZZ_CHECK(items.listedNames() == expected);
}

// The list the rules make from before: an existing name is replaced where it first stands, a new
// one goes to the front and pushes out the item at position limit.
std::vector<RateQuery> expectedAfter(std::vector<RateQuery> before, const RateQuery& item,
                                     int limit, bool* newName)
{
    auto same = std::find_if(before.begin(), before.end(), [&](const RateQuery& stored) {
        return stored.itemName == item.itemName;
    });
    *newName = same == before.end();
    if (!*newName) {
        *same = item;
        return before;
    }
    before.insert(before.begin(), item);
    if (before.size() > static_cast<std::size_t>(limit))
        before.erase(before.begin() + limit);
    return before;
}

// An even-sized input stores a parcel under the last name it holds, an odd-sized one under a new
// name.
RateQuery itemToRemember(const RecentItems& items, std::size_t size)
{
    RateQuery item = TestParcel()
                         .weighing(static_cast<std::int32_t>(size))
                         .to("Canada", "K1A 0B1")
                         .from("USA", "90210")
                         .valued(25.5);
    item.itemName = size % 2 == 0 && !items.items().empty() ? items.items().back().itemName
                                                            : std::string("fuzzed parcel");
    return item;
}

} // namespace

// One record more than the reader takes, so the part it leaves is tried too.
std::size_t FuzzAcceptedSize()
{
    return (RecentItemsFile::kMaxRecords + 1) * RecentItemRecord::kSize;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UsePrivateSettings();
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("90210"));
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int setting = static_cast<int>(size % kLimitChoices);
    SettingsStore::writeInt(QString(), QStringLiteral("MaxRecent"), setting);
    const int limit = setting >= 8 && setting <= 64 ? setting : RecentItems::kDefaultLimit;
    FUZZ_CHECK(RecentItems::limit() == limit);

    writeFile(data, size);
    RecentItems items(dataFile());
    items.load();
    checkLoaded(items, data, size);

    const RateQuery item = itemToRemember(items, size);
    bool newName = false;
    const std::vector<RateQuery> expected = expectedAfter(items.items(), item, limit, &newName);
    const RecentItems::Change change = items.remember(item);
    FUZZ_CHECK(change.failure.isEmpty() && change.newName == newName);
    FUZZ_CHECK(sameList(items.items(), expected));

    // The file holds the list whole, and nothing else.
    FUZZ_CHECK(readFile().size() ==
               static_cast<qsizetype>(expected.size()) * RecentItemRecord::kSize);
    RecentItems reloaded(dataFile());
    reloaded.load();
    FUZZ_CHECK(sameList(reloaded.items(), expected));
    return 0;
}
