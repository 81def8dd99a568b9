/*
 * Tests buildParcelRequest, which turns a RateQuery, a route of two country-table positions and
 * ParcelOptions into a form-encoded request string. parcel() builds a base parcel through the
 * TestParcel builder, and requestFor looks up both country positions by name before building.
 * Whole-string tests fix the field order and the constant fields. Parameterised cases check unit
 * conversion, number formatting, how option values map to carrier codes (out-of-range ones
 * included), the escaping of postal codes, and the empty result for positions outside the tables.
 */
#include "modules/parcel/ParcelRequest.h"
#include "modules/parcel/ParcelCountries.h"
#include "tests/support/TestParcel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Weight is in grams and sizes in millimetres. 2000 g becomes weight1=4 (2000 / 454.56 ≈ 4.4), and
// 300, 200 and 150 mm become 30, 20 and 15 cm.
RateQuery parcel(const char* fromCountry, const char* fromPostCode, const char* toCountry,
                 const char* toPostCode)
{
    return TestParcel()
        .weighing(2000)
        .measuring(300, 200, 150)
        .from(fromCountry, fromPostCode)
        .to(toCountry, toPostCode)
        .valued(100);
}

std::string requestFor(const RateQuery& query, const ParcelOptions& options = ParcelOptions())
{
    // The lookup takes the names as the test writes them, and "canada" in lower case still gives
    // origcountry=CA below.
    const ParcelRoute route{FindOriginCountry(query.fromCountry),
                            FindDestinationCountry(query.toCountry)};
    return buildParcelRequest(query, route, options);
}

// These default options produce the same codes (NO, OTP, 02) as the all -1 option case further
// down.
TEST(ParcelRequest, DomesticParcelWithOptionsNeverSaved)
{
    EXPECT_EQ(requestFor(parcel("USA", "10001", "USA", "90210")),
              "iso_language=en&iso_country=US&origcountry=US&origpostal=10001&origincity="
              "&destcountry=US&destpostal=90210&destcity=&residential=NO&packages=1"
              "&rate_chart=OTP&container=02&currencycode=USD&weight_std1=LBS&weight1=4"
              "&length_std1=CM&length1=30&height1=20&width1=15&value1=100"
              "&ratesummarypackages.x=51&ratesummarypackages.y=13");
}

TEST(ParcelRequest, FromCanadaWrittenInLowerCaseWithSavedOptions)
{
    RateQuery query = parcel("canada", "K1A 0B1", "USA", "98101");
    query.weight = 681;
    query.length = 275;
    query.height = 274;
    query.width = 5;
    query.declaredValue = 49.99;
    ParcelOptions options;
    options.package = 3;
    options.pickup = 5;
    options.residential = 1;
    // 681 g is 1.498 lb, so weight1=1. For length, 275 mm rounds up to 28 and 274 mm down to 27,
    // and width 5 mm (0.5 cm) rounds up to 1. Package 3, pickup 5 and residential 1 give container
    // 03, rate_chart CC and YES. The Canadian origin gives CAD, and the space in the postal code
    // is sent as "+".
    EXPECT_EQ(requestFor(query, options),
              "iso_language=en&iso_country=US&origcountry=CA&origpostal=K1A+0B1&origincity="
              "&destcountry=US&destpostal=98101&destcity=&residential=YES&packages=1"
              "&rate_chart=CC&container=03&currencycode=CAD&weight_std1=LBS&weight1=1"
              "&length_std1=CM&length1=28&height1=27&width1=1&value1=49.99"
              "&ratesummarypackages.x=51&ratesummarypackages.y=13");
}

TEST(ParcelRequest, ToTheUnitedKingdom)
{
    RateQuery query = parcel("USA", "10001", "United Kingdom", "SW1A 1AA");
    // Seven digits print in exponent form, 1.23457e+06, with the "+" sent as %2B.
    query.declaredValue = 1234567;
    EXPECT_EQ(requestFor(query),
              "iso_language=en&iso_country=US&origcountry=US&origpostal=10001&origincity="
              "&destcountry=GB&destpostal=SW1A+1AA&destcity=&residential=NO&packages=1"
              "&rate_chart=OTP&container=02&currencycode=USD&weight_std1=LBS&weight1=4"
              "&length_std1=CM&length1=30&height1=20&width1=15&value1=1.23457e%2B06"
              "&ratesummarypackages.x=51&ratesummarypackages.y=13");
}

// One request value changed from the domestic parcel, and the field it must produce.
struct ConversionCase
{
    const char* what;
    std::int32_t weightGrams;
    std::int32_t lengthMm;
    double declaredValue;
    const char* expectedField;
};

class ParcelConversionTest : public testing::TestWithParam<ConversionCase>
{
};

// Each case changes one value of the domestic parcel and looks for its field as a substring, with
// the "&" on both sides so a longer number cannot match too.
TEST_P(ParcelConversionTest, WritesTheRoundedValue)
{
    const ConversionCase& c = GetParam();
    RateQuery query = parcel("USA", "10001", "USA", "90210");
    query.weight = c.weightGrams;
    query.length = c.lengthMm;
    query.declaredValue = c.declaredValue;
    // On failure the message shows the case and the whole request.
    EXPECT_NE(requestFor(query).find(c.expectedField), std::string::npos) << c.what << "\n"
                                                                          << requestFor(query);
}

// 1136 g gives 1136 / 454.56 ≈ 2.499, which rounds to 2. The exact pound of about 453.59 g would
// give about 2.504, which rounds to 3. Likewise, 228 g is about 0.5016 lb (rounds to 1) and 227 g
// about 0.4994 lb (rounds to 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, ParcelConversionTest,
    testing::Values(
        // 454.56 g to the pound, halves up
        ConversionCase{"1 lb 8 oz", 681, 300, 100, "&weight1=1&"},
        ConversionCase{"just over half a pound", 228, 300, 100, "&weight1=1&"},
        ConversionCase{"just under half a pound", 227, 300, 100, "&weight1=0&"},
        ConversionCase{"the pound of the form, not the exact one", 1136, 300, 100, "&weight1=2&"},
        ConversionCase{"half a centimetre goes up", 275, 275, 100, "&length1=28&"},
        ConversionCase{"less than half goes down", 274, 274, 100, "&length1=27&"},
        // six significant digits, trailing zeros dropped, exponent from 1e6 and below 1e-4; the
        // exponent's "+" is encoded, or the carrier would read a space
        ConversionCase{"whole value", 2000, 300, 100, "&value1=100&"},
        ConversionCase{"cents", 2000, 300, 49.99, "&value1=49.99&"},
        ConversionCase{"seven digits", 2000, 300, 1234567, "&value1=1.23457e%2B06&"},
        ConversionCase{"six digits", 2000, 300, 999999, "&value1=999999&"},
        ConversionCase{"rounded up to seven", 2000, 300, 999999.5, "&value1=1e%2B06&"},
        ConversionCase{"small", 2000, 300, 0.0001, "&value1=0.0001&"},
        ConversionCase{"smaller", 2000, 300, 0.00001, "&value1=1e-05&"},
        ConversionCase{"nothing declared", 2000, 300, 0, "&value1=0&"}));

struct OptionCase
{
    ParcelOptions options;
    const char* expectedFields;
};

class ParcelOptionCodeTest : public testing::TestWithParam<OptionCase>
{
};

TEST_P(ParcelOptionCodeTest, SendsTheCarrierCodes)
{
    const OptionCase& c = GetParam();
    EXPECT_NE(requestFor(parcel("USA", "10001", "USA", "90210"), c.options).find(c.expectedFields),
              std::string::npos);
}

ParcelOptions options(std::int32_t package, std::int32_t pickup, std::int32_t residential)
{
    ParcelOptions result;
    result.package = package;
    result.pickup = pickup;
    result.residential = residential;
    return result;
}

// Pickup 0, 4 and 1 map to RTP, LC and SRR, package 0, 6 and 5 to containers 02, 24 and 25, and
// residential 1 to YES. Values outside the mapped ones fall back to OTP, 02 and NO.
INSTANTIATE_TEST_SUITE_P(
    Values, ParcelOptionCodeTest,
    testing::Values(
        OptionCase{options(0, 0, 0), "&residential=NO&packages=1&rate_chart=RTP&container=02&"},
        OptionCase{options(6, 4, 1), "&residential=YES&packages=1&rate_chart=LC&container=24&"},
        OptionCase{options(5, 1, 0), "&residential=NO&packages=1&rate_chart=SRR&container=25&"},
        // A page saved with no selection stores -1; a hand-edited store can hold anything.
        OptionCase{options(-1, -1, -1), "&residential=NO&packages=1&rate_chart=OTP&container=02&"},
        OptionCase{options(7, 6, 2), "&residential=NO&packages=1&rate_chart=OTP&container=02&"}));

TEST(ParcelRequest, PostalCodesAreSentAsValuesNeverAsFields)
{
    const struct
    {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"1&x=1", "1%26x%3D1"},
        {"9 0=2&1", "9+0%3D2%261"},
        {"1+2 %41#3", "1%2B2+%2541%233"},
        {"C\xC3\xB4te (A/B)", "C\xC3\xB4te+(A/B)"},
    };
    for (const auto& c : cases) {
        const std::string request = requestFor(parcel("USA", c.typed, "USA", c.typed));
        EXPECT_NE(request.find(std::string("&origpostal=") + c.sent + "&origincity=&"),
                  std::string::npos)
            << request;
        EXPECT_NE(request.find(std::string("&destpostal=") + c.sent + "&destcity=&"),
                  std::string::npos)
            << request;
        // The request has 22 fields, so 22 "=" signs show that no postal code added a field of its
        // own.
        EXPECT_EQ(std::count(request.begin(), request.end(), '='), 22) << request;
    }
}

TEST(ParcelRequest, EmptyWhenACountryPositionIsOutsideItsTable)
{
    const RateQuery query = parcel("USA", "10001", "USA", "90210");
    // Both -1 and kDestinationCountryCount (one past the last entry) are outside a table, and
    // either gives an empty request.
    EXPECT_EQ(buildParcelRequest(query, ParcelRoute{-1, 0}, ParcelOptions()), "");
    EXPECT_EQ(buildParcelRequest(query, ParcelRoute{0, kDestinationCountryCount}, ParcelOptions()),
              "");
}

} // namespace
