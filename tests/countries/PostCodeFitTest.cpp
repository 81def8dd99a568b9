// A typed post code is taken only when its country's pattern takes it whole.
#include "countries/PostCodeFit.h"
#include "countries/CountryNames.h"

#include <gtest/gtest.h>

namespace {

TEST(PostCodeFit, TheCountrysPatternMustTakeTheWholeCode)
{
    // The cases run against the country list file named by the build definition
    // QUOTERA_COUNTRY_LIST_SOURCE, so a change to a pattern in that file can change which rows
    // pass.
    const CountryList list = CountryList::readFile(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE));
    const CountryNames names(list);
    const struct
    {
        const char* country;
        const char* code;
        bool fits;
    } cases[] = {
        {"USA", "90210", true},
        {"USA", " 90210-1234 ", true},
        {"USA", "1234567890", false},
        {"USA", "90210 x", false},
        {"USA", "9021", false},
        {"United Kingdom", "sw1a 1aa", true},
        {"United Kingdom", "SW1A 1AA London", false},
        {"Canada", "K1A0B1", true},
        {"Germany", "1011", false},
        // No pattern: any code.
        {"Angola", "anything", true},
    };
    for (const auto& c : cases) {
        const CountryEntry* entry = names.find(QString::fromUtf8(c.country));
        // ASSERT stops the test at the first country the list does not hold, before the entry is
        // dereferenced.
        ASSERT_NE(entry, nullptr) << c.country;
        EXPECT_EQ(PostCodeFit::fits(*entry, QString::fromUtf8(c.code)), c.fits)
            << c.country << " " << c.code;
    }
}

TEST(PostCodeFit, APatternThatDoesNotCompileTakesAnyCode)
{
    // The text after the colon is an unbalanced group that cannot compile; the entry is still
    // listed, and fits then accepts any code, here "abc".
    const CountryList list = CountryList::fromText("Broken:(\\d{5}\n");
    ASSERT_EQ(list.entries().size(), 1u);
    EXPECT_TRUE(PostCodeFit::fits(list.entries().front(), QStringLiteral("abc")));
}

} // namespace
