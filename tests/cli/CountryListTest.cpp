// The country list file and the choice of a country by the start of its name.
#include "cli/CountryList.h"

#include <gtest/gtest.h>

namespace {

// Each name gets a trailing '|', so one comparison checks order and count together; entries "A"
// and "B" give "A|B|".
QByteArray names(const CountryList& list)
{
    QByteArray joined;
    for (const CountryEntry& entry : list.entries())
        joined += entry.name + '|';
    return joined;
}

TEST(CountryListFile, ReadsEntriesPatternsAndSortsWithoutRegardToCase)
{
    // The comment line and the empty line give no entries, but the blank-only line "   " does, and
    // it sorts first because a space comes before any letter; "\r" is stripped from "mexico", and
    // a pattern keeps every colon after the first.
    const CountryList list = CountryList::fromText("# comment: not an entry\n"
                                                   "\n"
                                                   "mexico\r\n"
                                                   "Canada:(?i)\\b([A-Z]\\d[A-Z] ?\\d[A-Z]\\d)\\b\n"
                                                   "USA:\\b(\\d{5})\\b:x\n"
                                                   "   \n"
                                                   "Bahamas");
    EXPECT_EQ(names(list), QByteArray("   |Bahamas|Canada|mexico|USA|"));
    // Sorted order is "   ", Bahamas, Canada, mexico, USA, so index 2 is Canada and index 3 is
    // mexico, which has no colon and so no pattern.
    const CountryEntry& canada = list.entries().at(2);
    EXPECT_EQ(canada.postCodePattern, QByteArray("(?i)\\b([A-Z]\\d[A-Z] ?\\d[A-Z]\\d)\\b"));
    EXPECT_EQ(list.entries().at(4).postCodePattern, QByteArray("\\b(\\d{5})\\b:x"));
    EXPECT_TRUE(list.entries().at(3).postCodePattern.isEmpty());
}

TEST(CountryListFile, SplitsLinesLongerThanTheReadBuffer)
{
    // No newline separates the 259 'a's from "Tail", yet three entries are expected: the reader
    // returns a line longer than its buffer in two pieces.
    const QByteArray longLine = QByteArray(259, 'a') + "Tail\nZambia\n";
    const CountryList list = CountryList::fromText(longLine);
    ASSERT_EQ(list.entries().size(), 3u);
    EXPECT_EQ(list.entries().at(0).name, QByteArray(259, 'a'));
    EXPECT_EQ(list.entries().at(1).name, QByteArray("Tail"));
}

TEST(CountryListFile, MissingFileGivesAnEmptyList)
{
    EXPECT_TRUE(
        CountryList::readFile(QStringLiteral("no-such-folder/Country.txt")).entries().empty());
}

TEST(CountryLookup, TakesTheFirstSortedEntryThatBeginsWithThePrefixInAnyCase)
{
    // Ignoring case, "united arab emirates" sorts before "United Kingdom"; "USA" and "usa" are
    // equal, so file order decides between them.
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        const CountryEntry* entry = list.findByPrefix(QString::fromUtf8(c.prefix));
        // A null expectation requires nullptr: a prefix longer than every name, one matching only
        // mid-name, or an empty one.
        if (!c.expected) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, QByteArray(c.expected));
    }
}

} // namespace
