/*
 * Checks the two country lookups and the tables behind them. Each lookup turns a name into a table
 * position, or -1, and that position indexes the row's code. Parameterised cases cover matching
 * without regard to case, names with no trimming, and names found in only one table. Fixed
 * positions pin the table order, and a compile-time check pins the const reference parameter. A
 * sweep over every row checks that names are unique and upper-case, that codes have two letters,
 * and that origin currencies have three.
 */
#include "modules/parcel/ParcelCountries.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

namespace {

struct CountryCase
{
    const char* name;
    const char* originCode;      // nullptr when not an origin
    const char* destinationCode; // nullptr when not a destination
};

// Turns a lookup position into that row's code, with nullptr for a negative position, so that a
// name not found can be compared as absent.
const char* originCodeOf(const std::string& name)
{
    const std::int32_t position = FindOriginCountry(name);
    return position < 0 ? nullptr : kOriginCountries[position].code;
}

const char* destinationCodeOf(const std::string& name)
{
    const std::int32_t position = FindDestinationCountry(name);
    return position < 0 ? nullptr : kDestinationCountries[position].code;
}

class CountryLookupTest : public testing::TestWithParam<CountryCase>
{
};

TEST_P(CountryLookupTest, FindsTheCarrierCodeInEitherTable)
{
    const CountryCase& c = GetParam();
    const char* origin = originCodeOf(c.name);
    const char* destination = destinationCodeOf(c.name);
    // A null result on either side is compared as "-". A name found where none is expected then
    // fails with a readable value rather than a pointer comparison.
    EXPECT_EQ(origin ? std::string(origin) : "-", c.originCode ? c.originCode : "-");
    EXPECT_EQ(destination ? std::string(destination) : "-",
              c.destinationCode ? c.destinationCode : "-");
}

// "US" finds nothing because the lookups match the full country name, not the code. An empty name
// matches no row either.
INSTANTIATE_TEST_SUITE_P(
    Names, CountryLookupTest,
    testing::Values(CountryCase{"USA", "US", "US"}, CountryCase{"canada", "CA", "CA"},
                    CountryCase{"cAnAdA", "CA", "CA"},
                    CountryCase{"Canada ", nullptr, nullptr}, // no trimming
                    CountryCase{"Great Britain", "GB", nullptr},
                    CountryCase{"United Kingdom", nullptr, "GB"},
                    CountryCase{"Hong Kong", "HK", nullptr}, CountryCase{"HongKong", nullptr, "HK"},
                    CountryCase{"England", nullptr, "EN"}, CountryCase{"holland", nullptr, "HO"},
                    CountryCase{"Zaire (Congo Dem Rep)", nullptr, "ZR"},
                    CountryCase{"Macedonia, Republic of", nullptr, "MK"},
                    CountryCase{"", nullptr, nullptr}, CountryCase{"US", nullptr, nullptr}));

TEST(CountryLookup, KeepsTableOrder)
{
    EXPECT_EQ(FindOriginCountry("Argentina"), 0);
    EXPECT_EQ(FindOriginCountry("USA"), kOriginCountryCount - 1);
    EXPECT_EQ(FindDestinationCountry("Albania"), 0);
    // These positions are also the results that an unserved origin returns for Canada and USA as
    // destinations.
    EXPECT_EQ(FindDestinationCountry("Canada"), 34);
    EXPECT_EQ(FindDestinationCountry("USA"), 217);
    EXPECT_EQ(FindDestinationCountry("Zimbabwe"), kDestinationCountryCount - 1);
}

// The lookups upper-case the name they compare; taking it so that a constant text can be
// passed is what keeps the caller's own text as it was typed.
static_assert(
    std::is_invocable_r_v<std::int32_t, decltype(&FindOriginCountry), const std::string&>);
static_assert(
    std::is_invocable_r_v<std::int32_t, decltype(&FindDestinationCountry), const std::string&>);

TEST(CountryLookup, AnEmbeddedNulDoesNotMatchAPrefix)
{
    // The string is five bytes long with a NUL after "USA". A lookup that stopped at the NUL would
    // find USA, so -1 shows that the whole length is compared.
    EXPECT_EQ(FindOriginCountry(std::string("USA\0X", 5)), -1);
}

// A row whose name has a lower-case letter could never be found, and a repeated name hides
// its second row.
template <typename Row, std::int32_t N> void expectReachableRows(const Row (&table)[N])
{
    // Inserting a name seen before returns false in .second, which flags the duplicate row.
    std::set<std::string> names;
    for (const Row& row : table) {
        const std::string name = row.name;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
        EXPECT_EQ(std::string(row.code).size(), 2u) << name;
    }
}

TEST(CountryTables, EveryRowCanBeFound)
{
    expectReachableRows(kOriginCountries);
    expectReachableRows(kDestinationCountries);
    // Only origin rows are checked for a currency field here.
    for (const OriginCountry& row : kOriginCountries)
        EXPECT_EQ(std::string(row.currency).size(), 3u) << row.name;
}

} // namespace
