// The country list file and the choice of a country by the start of its name.
#include "countries/CountryList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Joins the names in list order with '|' after each, so an empty list gives an empty array.
QByteArray names(const CountryList& list)
{
    QByteArray joined;
    for (const CountryEntry& entry : list.entries())
        joined += entry.name + '|';
    return joined;
}

// A '#' line and an empty line are dropped, yet a line of three spaces is kept as a name and sorts
// first; "mexico" lands between Canada and USA because case is ignored.
TEST(CountryListFile, ReadsEntriesPatternsAndSortsWithoutRegardToCase)
{
    const CountryList list = CountryList::fromText("# comment: not an entry\n"
                                                   "\n"
                                                   "mexico\r\n"
                                                   "Canada:(?i)\\b([A-Z]\\d[A-Z] ?\\d[A-Z]\\d)\\b\n"
                                                   "USA:\\b(\\d{5})\\b:x\n"
                                                   "   \n"
                                                   "Bahamas");
    // The CR of "mexico\r\n" is not part of the name.
    EXPECT_EQ(names(list), QByteArray("   |Bahamas|Canada|mexico|USA|"));
    // Index 2 is Canada after sorting; its pattern is everything after the first ':'.
    const CountryEntry& canada = list.entries().at(2);
    EXPECT_EQ(canada.postCodePattern, QByteArray("(?i)\\b([A-Z]\\d[A-Z] ?\\d[A-Z]\\d)\\b"));
    // Only the first ':' splits a line, so ":x" stays in USA's pattern.
    EXPECT_EQ(list.entries().at(4).postCodePattern, QByteArray("\\b(\\d{5})\\b:x"));
    // Index 3 is mexico, which has no ':' and so no pattern.
    EXPECT_TRUE(list.entries().at(3).postCodePattern.isEmpty());
}

// One rule for every line, as for carrier text: UTF-8 when the line is valid UTF-8, otherwise
// Latin-1; kept as UTF-8 either way.
TEST(CountryListFile, EachLineIsUtf8WhenValidOtherwiseLatin1)
{
    // The lone byte in the first and third lines is not valid UTF-8, so those lines are read as
    // Latin-1; the second line is valid UTF-8 and is kept as it is.
    const CountryList list = CountryList::fromText("R\xE9union:(\xE9\\d)\n"
                                                   "C\xC3\xB4te d'Ivoire\n"
                                                   "Cura\xE7"
                                                   "ao\n");
    // Both Latin-1 lines come back as two-byte UTF-8 sequences, in the name and the pattern alike.
    EXPECT_EQ(names(list), QByteArray("Cura\xC3\xA7"
                                      "ao|C\xC3\xB4te d'Ivoire|R\xC3\xA9union|"));
    EXPECT_EQ(list.entries().at(2).postCodePattern, QByteArray("(\xC3\xA9\\d)"));
    // A prefix holding a non-ASCII letter is matched against the decoded name, and its lower-case
    // first letter still finds the entry.
    const CountryEntry* curacao = list.findByPrefix(QStringLiteral("cura\u00E7"));
    ASSERT_NE(curacao, nullptr);
    // CountryEntry::text turns the stored UTF-8 bytes back into a QString.
    EXPECT_EQ(CountryEntry::text(curacao->name), QStringLiteral("Cura\u00E7ao"));
}

TEST(CountryListFile, SplitsLinesLongerThanTheReadBuffer)
{
    // A 263-byte line comes back as two names, its first 259 bytes and then "Tail", which with
    // Zambia makes three entries.
    const QByteArray longLine = QByteArray(259, 'a') + "Tail\nZambia\n";
    const CountryList list = CountryList::fromText(longLine);
    ASSERT_EQ(list.entries().size(), 3u);
    EXPECT_EQ(list.entries().at(0).name, QByteArray(259, 'a'));
    EXPECT_EQ(list.entries().at(1).name, QByteArray("Tail"));
}

// The buffer holds the file's bytes; a Latin-1 line kept as UTF-8 grows past it, and is kept whole.
TEST(CountryListFile, ReadBufferCountsTheFilesBytesNotTheUtf8Kept)
{
    // There are 5 + 254 = 259 file bytes before "Tail", the same cut as above; the 254 Latin-1
    // bytes become 508 bytes of UTF-8, and the pattern is still kept whole.
    const QByteArray latin1Line = "Zone:" + QByteArray(254, '\xFF') + "Tail\n";
    const CountryList list = CountryList::fromText(latin1Line);
    // "Tail" sorts before "Zone", so Zone's entry is at index 1.
    ASSERT_EQ(list.entries().size(), 2u);
    QByteArray kept;
    for (int i = 0; i < 254; ++i)
        kept += "\xC3\xBF";
    EXPECT_EQ(list.entries().at(1).postCodePattern, kept);
    EXPECT_EQ(list.entries().at(0).name, QByteArray("Tail"));
}

// In the mixed case, "\r\n\r" ends one line and then an empty one, which is dropped like any empty
// line.
TEST(CountryListFile, EveryLineEndAndAByteOrderMarkReadAlike)
{
    const struct
    {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"LF", "Mexico:\\d{5}\nUSA\n"},
        {"CR LF", "Mexico:\\d{5}\r\nUSA\r\n"},
        {"CR alone", "Mexico:\\d{5}\rUSA\r"},
        {"mixed, no final line end", "Mexico:\\d{5}\r\n\rUSA"},
        {"byte-order mark", "\xEF\xBB\xBFMexico:\\d{5}\nUSA\n"},
        {"byte-order mark and CR", "\xEF\xBB\xBFMexico:\\d{5}\rUSA"},
    };
    // Each form must give the same two entries, with Mexico's pattern free of any CR.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CountryList list = CountryList::fromText(c.text);
        EXPECT_EQ(names(list), QByteArray("Mexico|USA|"));
        ASSERT_FALSE(list.entries().empty());
        EXPECT_EQ(list.entries().front().postCodePattern, QByteArray("\\d{5}"));
    }
}

TEST(CountryListFile, ACommentAfterAByteOrderMarkIsStillAComment)
{
    // The mark is removed before the '#' test, so the list holds only Chile.
    EXPECT_EQ(names(CountryList::fromText("\xEF\xBB\xBF# list\rChile\r")), QByteArray("Chile|"));
}

class CountryListPath : public testing::Test
{
protected:
    // ASSERT in SetUp keeps every test off a folder that could not be made.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_folder;
};

TEST_F(CountryListPath, OnlyARegularFileIsRead)
{
    // A FIFO with no writer would block the open; the devices never end.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // The devices are reached through links in the folder; they, the FIFO, a folder and a missing
    // path must each give an empty list.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/urandom"), path("random")));
    ASSERT_TRUE(QDir().mkdir(path("folder")));
    for (const char* name : {"fifo", "zero", "random", "folder", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(CountryList::readFile(path(name)).entries().empty());
    }

    QFile file(path("Country.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Peru\n");
    file.close();
    // A link to a regular file is followed and read, so a link as such is not refused.
    ASSERT_TRUE(QFile::link(path("Country.txt"), path("link")));
    EXPECT_EQ(names(CountryList::readFile(path("link"))), QByteArray("Peru|"));
}

TEST_F(CountryListPath, AHugeFileIsReadOnlyToTheLimit)
{
    // Long lines and a comment that end exactly at the limit, then a name no reader may reach.
    const QByteArray line = QByteArray(257, 'A') + '\n';
    // Whole 258-byte lines that fit within kMaxFileBytes; each holds 257 bytes of name, below the
    // 259 at which a line is cut, so each is one entry.
    const qsizetype lineCount = CountryList::kMaxFileBytes / line.size();
    QByteArray text = line.repeated(lineCount);
    // A comment fills the rest, so the text reaches exactly kMaxFileBytes, with its final '\n' as
    // the last byte allowed.
    text += QByteArray(CountryList::kMaxFileBytes - text.size() - 1, '#') + '\n';
    // "Zz" starts at the first byte past the limit and is followed by four times the limit more.
    text += "Zz\n" + QByteArray(4 * CountryList::kMaxFileBytes, 'z');
    QFile file(path("Country.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
    file.close();

    const CountryList list = CountryList::readFile(path("Country.txt"));
    // Exactly the full lines count: the comment and everything past the limit add no entry.
    EXPECT_EQ(list.entries().size(), static_cast<std::size_t>(lineCount));
    // Had "Zz" been read it would sort last, so the last name shows the limit held.
    EXPECT_EQ(list.entries().back().name, QByteArray(257, 'A'));
}

// Entries are searched in sorted order, ignoring case, from the start of each name only;
// duplicates keep file order and an empty prefix finds nothing.
TEST(CountryLookup, TakesTheFirstSortedEntryThatBeginsWithThePrefixInAnyCase)
{
    const CountryList list = CountryList::fromText("Nigeria\nNiger\nUnited Kingdom\n"
                                                   "united arab emirates\nUSA\nusa\nCanada\n");
    const struct
    {
        const char* prefix;
        const char* expected; // null: no entry
    } cases[] = {
        {"can", "Canada"},
        {"CANADA", "Canada"},
        {"nig", "Niger"},
        {"Nigeria", "Nigeria"},
        {"united", "united arab emirates"},
        {"UNITED K", "United Kingdom"},
        {"Us", "USA"}, // duplicates keep file order
        {"Canadas", nullptr},
        {"anada", nullptr},
        {"", nullptr},
    };
    // A null expectation means the lookup must give nullptr; otherwise the entry's name must match
    // exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        const CountryEntry* entry = list.findByPrefix(QString::fromUtf8(c.prefix));
        if (!c.expected) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, QByteArray(c.expected));
    }
}

// The search starts at index 1, runs to the end and wraps to index 0 last: "A" finds Albania at 1
// before Aland at 0, "Aland" finds 0 only after the wrap, and an empty prefix matches the start
// entry, 1.
TEST(CountryLookup, TheDropDownSearchStartsAtTheSecondEntryAndEndsAtTheFirst)
{
    const CountryList list = CountryList::fromText("Aland\nAlbania\nCanada\nUSA\n");
    const struct
    {
        const char* prefix;
        std::optional<std::size_t> expected;
    } cases[] = {
        {"A", 1}, // the second entry before the first
        {"Aland", 0}, {"usa", 3}, {"Mexico", std::nullopt}, {"", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(list.indexByDropDownSearch(QString::fromUtf8(c.prefix)), c.expected);
    }
    // An empty list has no entries, so the search gives nullopt.
    EXPECT_EQ(CountryList().indexByDropDownSearch(QStringLiteral("USA")), std::nullopt);
}

} // namespace
