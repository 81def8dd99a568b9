/*
 * Tests for LookupDomestic against a fixture calculator. The rate page at /speed.asp supplies
 * costN, timeN and place fields. Each service with a price is reported through QuoteRecorder's
 * callback, and each service that is switched on gets its extras priced through /receipt.asp,
 * whether or not it is reported. The checks cover the rate request built from the parcel, which
 * services are reported and in what order, how prices and times are read, what happens with no
 * rate page, and how the callback's result stops the lookup.
 */
#include "modules/postal/DomesticLookup.h"
#include "modules/runtime/ModuleOptions.h"
#include "tests/postal/FixtureCalculator.h"
#include "tests/postal/QuoteRecorder.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestParcel.h"

#include <gtest/gtest.h>

namespace {

class DomesticLookupTest : public ::testing::Test
{
protected:
    DomesticLookupTest()
    {
        QuoteRecorder::reset();
        // The three sizes appear in the rate request as length, height and width, in this order.
        m_query = TestParcel().measuring(254, 305, 1000);
        // A receipt page with zero insurance, so each service's extras request finds a page.
        m_calculator.serve("/receipt.asp", FormField("ssCost", "0"));
    }

    void lookup()
    {
        LookupDomestic(m_calculator.fetcher(), m_places, &m_query, QuoteRecorder::callback);
    }

    SettingsSandbox m_settings;
    FixtureCalculator m_calculator;
    PlaceNames m_places;
    RateQuery m_query;
};

TEST_F(DomesticLookupTest, RateRequestCarriesInchesPoundsOuncesAndPostalCodesWithPlus)
{
    // The space in the postal code is sent as +.
    m_query.toPostCode = "90210 1234";
    lookup();
    ASSERT_FALSE(m_calculator.requests().empty());
    EXPECT_EQ(m_calculator.requests().front(),
              "http://domestic.posterna.example/speed.asp?length=10.0197&height=12.0276"
              "&width=39.3898&P=2&O=3&M=0&OZ=10001&DZ=90210+1234");
}

TEST_F(DomesticLookupTest, LongRateRequestIsSentWhole)
{
    // A 300-digit postal code must reach the rate request in full, and the priced service is still
    // reported.
    m_calculator.serve("/speed.asp", FormField("cost1", "4.05"));
    const std::string longCode(300, '9');
    m_query.toPostCode = longCode;
    lookup();
    ASSERT_FALSE(m_calculator.requests().empty());
    EXPECT_NE(m_calculator.requests().front().find("&DZ=" + longCode), std::string::npos);
    EXPECT_EQ(QuoteRecorder::quotes().size(), 1u);
}

TEST_F(DomesticLookupTest, OnlyServicesWithAPriceAreReportedButEveryServiceIsPriced)
{
    // Zero, negative and non-numeric costs are not reported. All six services that are switched on
    // by default still get a receipt request.
    m_calculator.serve("/speed.asp", FormField("cost0", "0") + FormField("cost1", "4.05") +
                                         FormField("cost3", "-1") + FormField("cost4", "6.10") +
                                         FormField("cost5", "n/a"));
    lookup();
    EXPECT_EQ(QuoteRecorder::serviceNames(),
              (std::vector<std::string>{"Posterna Priority Mail", "Posterna Parcel Post"}));
    ASSERT_EQ(QuoteRecorder::quotes().size(), 2u);
    EXPECT_DOUBLE_EQ(QuoteRecorder::quotes()[0].shipCost, 4.05);
    EXPECT_DOUBLE_EQ(QuoteRecorder::quotes()[1].shipCost, 6.10);
    EXPECT_EQ(m_calculator.requestsFor("/receipt.asp").size(), 6u);
}

TEST_F(DomesticLookupTest, PricesWithThousandsSeparatorsReadWhole)
{
    // Quotes come in service order, not field order: cost3, Express Mail, comes first, then cost1,
    // cost4 and cost6. Separators are read whole, so 12,345.00 reads as 12345.
    m_calculator.serve("/speed.asp",
                       FormField("cost1", "1,234.56") + FormField("cost3", "12,345.00") +
                           FormField("cost4", "1086.60") + FormField("cost6", "6.10"));
    lookup();
    EXPECT_EQ(QuoteRecorder::serviceNames(),
              (std::vector<std::string>{"Posterna Express Mail", "Posterna Priority Mail",
                                        "Posterna Parcel Post", "Posterna Media Mail"}));
    std::vector<double> prices;
    for (const RateQuote& quote : QuoteRecorder::quotes())
        prices.push_back(quote.shipCost);
    EXPECT_EQ(prices, (std::vector<double>{12345.00, 1234.56, 1086.60, 6.10}));
}

TEST_F(DomesticLookupTest, PlacesAndQueryLinkComeFromTheRatePage)
{
    // The lookup writes the page's place fields into m_places, and those places reach the detail
    // link.
    m_calculator.serve("/speed.asp", FormField("cost1", "4.05") + FormField("OCity", "NEW YORK") +
                                         FormField("OState", "NY") +
                                         FormField("DCity", "BEVERLY HILLS") +
                                         FormField("DState", "CA"));
    lookup();
    EXPECT_EQ(m_places.originCity, "NEW YORK");
    EXPECT_EQ(m_places.destinationState, "CA");
    ASSERT_EQ(QuoteRecorder::quotes().size(), 1u);
    // The quote's query link is the rate request itself.
    EXPECT_EQ(std::string(QuoteRecorder::quotes()[0].queryLink), m_calculator.requests().front());
    EXPECT_NE(std::string(QuoteRecorder::quotes()[0].detailLink)
                  .find("&OCity=NEW+YORK&OState=NY"
                        "&DCity=BEVERLY+HILLS"),
              std::string::npos);
}

TEST_F(DomesticLookupTest, OnlyTheExpressMailTimeIsCutToTenCharacters)
{
    // Underscores in the time fields read as spaces. Express Mail's time3 is then cut to ten
    // characters, while Priority Mail's time1 is kept whole.
    m_calculator.serve("/speed.asp",
                       FormField("cost3", "24.50") + FormField("time3", "Next_day_by_noon") +
                           FormField("cost1", "4.05") + FormField("time1", "Two_to_three_days"));
    lookup();
    ASSERT_EQ(QuoteRecorder::quotes().size(), 2u);
    EXPECT_STREQ(QuoteRecorder::quotes()[0].transitTime, "Next day b");
    EXPECT_STREQ(QuoteRecorder::quotes()[1].transitTime, "Two to three days");
}

TEST_F(DomesticLookupTest, SwitchedOffOptionalServicesAreNeitherPricedNorReported)
{
    std::string page;
    for (int field = 0; field <= 6; ++field)
        page += FormField("cost" + std::to_string(field), "3.00");
    m_calculator.serve("/speed.asp", page);
    // BPM 0 drops one service. MM 7 is outside its range and counts as its default, so Media Mail
    // stays, giving five reported services and five receipt requests.
    ModuleOptions::write("BPM", 0);
    ModuleOptions::write("MM", 7); // outside its range: the default, included
    lookup();
    EXPECT_EQ(QuoteRecorder::serviceNames(),
              (std::vector<std::string>{"Posterna Express Mail", "Posterna Priority Mail",
                                        "Posterna First Class Mail", "Posterna Parcel Post",
                                        "Posterna Media Mail"}));
    EXPECT_EQ(m_calculator.requestsFor("/receipt.asp").size(), 5u);
}

TEST_F(DomesticLookupTest, NoRatePageOrAnEmptyOneEndsTheLookupWithoutFollowUps)
{
    // The first lookup finds no rate page served and the second an empty one. Each makes only its
    // rate request.
    lookup();
    m_calculator.serve("/speed.asp", "");
    lookup();
    EXPECT_TRUE(QuoteRecorder::quotes().empty());
    EXPECT_EQ(m_calculator.requests().size(), 2u);
}

TEST_F(DomesticLookupTest, CallbacksZeroStopsBeforeAnyFurtherRequest)
{
    m_calculator.serve("/speed.asp", FormField("cost3", "24.50") + FormField("cost1", "4.05"));
    // The recorder is reset with 1. As the test's name says, a zero from the callback stops the
    // lookup after the Express Mail quote, before Priority Mail's receipt request.
    QuoteRecorder::reset(1);
    lookup();
    EXPECT_EQ(QuoteRecorder::quotes().size(), 1u);
    EXPECT_EQ(m_calculator.requests().size(), 2u); // the rate page and Express Mail's receipt
}

} // namespace
