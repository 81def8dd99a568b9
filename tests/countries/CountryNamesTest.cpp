// A country written by a person or a shop's export finds its entry of the real list, or none:
// never a different country.
#include "countries/CountryNames.h"

#include <gtest/gtest.h>

namespace {

const CountryList& realList()
{
    static const CountryList list =
        CountryList::readFile(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE));
    return list;
}

TEST(CountryNames, NamesCodesAndUniquePrefixesFindTheirEntryAndNothingElseFindsOne)
{
    ASSERT_FALSE(realList().entries().empty());
    const CountryNames names(realList());
    const struct
    {
        const char* typed;
        const char* entry; // nullptr: no country
    } cases[] = {
        {"USA", "USA"},
        {"usa", "USA"},
        {"US", "USA"},
        {"United States", "USA"},
        {" united states ", "USA"},
        {"UK", "United Kingdom"},
        {"GB", "United Kingdom"},
        {"Great Britain", "United Kingdom"},
        {"united kingdom", "United Kingdom"},
        {"DE", "Germany"},
        {"Germany", "Germany"},
        {"CA", "Canada"},
        {"FR", "France"},
        {"New Zealand", "Newzealand"},
        {"Newz", "Newzealand"},
        // Too short for a prefix: a code or nothing.
        {"Ukr", nullptr},
        {"Can", nullptr},
        // More than one entry begins with it.
        {"United", nullptr},
        {"Atlantis", nullptr},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const auto& c : cases) {
        const CountryEntry* found = names.find(QString::fromUtf8(c.typed));
        const QByteArray name = found ? found->name : QByteArray("(none)");
        EXPECT_EQ(name, QByteArray(c.entry ? c.entry : "(none)")) << c.typed;
    }
}

TEST(CountryNames, AListWithoutTheNamedEntryFindsNothing)
{
    const CountryList list = CountryList::fromText("Ukraine\nUruguay\n");
    const CountryNames names(list);
    EXPECT_EQ(names.find(QStringLiteral("UK")), nullptr);
    EXPECT_EQ(names.find(QStringLiteral("US")), nullptr);
    ASSERT_NE(names.find(QStringLiteral("UA")), nullptr);
    EXPECT_EQ(names.find(QStringLiteral("UA"))->name, QByteArray("Ukraine"));
}

} // namespace
