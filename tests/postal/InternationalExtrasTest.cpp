/*
 * Checks PriceInternationalExtras, which is given a fetcher, a rate query and a method index,
 * requests the details page and fills the quote's detail link, extras text, extras cost and
 * insurance cost. Each test writes the Return, Restrict and COM options, serves a details page
 * through FixtureCalculator, prices, then compares the recorded request and the quote fields.
 */
#include "modules/postal/InternationalExtras.h"
#include "modules/runtime/ModuleOptions.h"
#include "tests/postal/FixtureCalculator.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestParcel.h"

#include <gtest/gtest.h>

namespace {

// The amount sits in the cell after the one naming the cap, past a line break; the tests expect
// 12.40 read from this page and no insurance from kChargesPage, whose row has TOTAL CHARGES
// instead.
constexpr const char* kInsuredPage =
    "<tr><td>Insured for</td>\n<td>up to $50.00</td><td> $12.40\n</td></tr>";
constexpr const char* kChargesPage =
    "<tr><td>Insured for</td><td>TOTAL CHARGES</td><td>$12.40</td></tr>";

struct InternationalOptions
{
    // Written by setOptions as Return, Restrict and COM; in the first test COM shows up as
    // RadioSS, and bReturnReceipt follows returnReceipt.
    std::int32_t returnReceipt = 0;
    std::int32_t restrict = 0;
    std::int32_t certificate = 0;
};

class InternationalExtrasTest : public ::testing::Test
{
protected:
    InternationalExtrasTest()
    {
        // The transit time and cost set here appear in every expected details URL as
        // Commit=4-6+Days and Cost=31.75.
        m_query = TestParcel().to("United Kingdom").valued(50);
        SetQuoteText(m_query.quote.transitTime, "4-6 Days");
        m_query.quote.shipCost = 31.75;
        m_calculator.serve("/details.asp", kInsuredPage);
    }

    static void setOptions(const InternationalOptions& options)
    {
        ModuleOptions::write("Return", options.returnReceipt);
        ModuleOptions::write("Restrict", options.restrict);
        ModuleOptions::write("COM", options.certificate);
    }

    void price(std::int32_t methodIndex)
    {
        // A fresh fetcher each time, but it logs into m_calculator, so requests accumulate across
        // calls within one test.
        PriceInternationalExtras(m_calculator.fetcher(), &m_query, methodIndex);
    }

    SettingsSandbox m_settings;
    FixtureCalculator m_calculator;
    RateQuery m_query;
};

TEST_F(InternationalExtrasTest, DetailRequestNamesTheMethodAndOffersCertificatesExceptForExpress)
{
    struct Case
    {
        std::int32_t methodIndex;
        InternationalOptions options;
        const char* url;
    };
    // The method index picks the Method code and text: 4 gives 20, 0 gives 2 (Express), 1 gives 3
    // with empty text, 5 gives 27. RadioSS carries the certificate value and is absent for index
    // 0.
    const Case cases[] = {
        {4,
         {1, 1, 1},
         "http://international.posterna.example/details.asp?txtMaxIndemnity=3370&txtIndemnity=0"
         "&Method=20&MethodText=Airmail+Parcel+Post&Country=United+Kingdom"
         "&methodtext=Airmail+Parcel+Post&Commit=4-6+Days&Pounds=2&Ounces=3&Cost=31.75"
         "&Contents=1&cmdSubmit=Continue&bCOM=True&bPickup=True&bReturnReceipt=True&RadioSS=1"},
        {0,
         {0, 0, 2},
         "http://international.posterna.example/details.asp?txtMaxIndemnity=5000&txtIndemnity=0"
         "&Method=2&MethodText=Global+Express+Mail+%28EMS%29&Country=United+Kingdom"
         "&methodtext=Global+Express+Mail+%28EMS%29&Commit=4-6+Days&Pounds=2&Ounces=3"
         "&Cost=31.75&Contents=1&cmdSubmit=Continue&bCOM=True&bPickup=True"
         "&bReturnReceipt=False"},
        {1,
         {0, 0, 0},
         "http://international.posterna.example/details.asp?txtMaxIndemnity=0&txtIndemnity=0"
         "&Method=3&MethodText=&Country=United+Kingdom&methodtext=&Commit=4-6+Days&Pounds=2"
         "&Ounces=3&Cost=31.75&Contents=1&cmdSubmit=Continue&bCOM=True&bPickup=True"
         "&bReturnReceipt=False&RadioSS=0"},
        {5,
         {0, 1, 2},
         "http://international.posterna.example/details.asp?txtMaxIndemnity=40.45"
         "&txtIndemnity=0&Method=27&MethodText=Economy+%28Surface%29+Letter+Post"
         "&Country=United+Kingdom&methodtext=Economy+%28Surface%29+Letter+Post"
         "&Commit=4-6+Days&Pounds=2&Ounces=3&Cost=31.75&Contents=1&cmdSubmit=Continue"
         "&bCOM=True&bPickup=True&bReturnReceipt=False&RadioSS=2"},
    };
    for (const Case& c : cases) {
        // Reset so requests() holds only this case's call; the details page has to be served again
        // after the reset.
        m_calculator = FixtureCalculator();
        m_calculator.serve("/details.asp", kInsuredPage);
        setOptions(c.options);
        price(c.methodIndex);
        ASSERT_EQ(m_calculator.requests().size(), 1u);
        EXPECT_EQ(m_calculator.requests().front(), c.url) << "method index " << c.methodIndex;
        EXPECT_STREQ(m_query.quote.detailLink, c.url);
    }
}

TEST_F(InternationalExtrasTest, TextAndFeesFollowTheOptionsWhateverTheDeclaredValue)
{
    struct Case
    {
        InternationalOptions options;
        double declaredValue;
        const char* page;
        const char* text;
        double extrasCost;
        double insuranceCost;
    };
    // Declared values 50.0 and 50.01 give identical results in each pair, so only the options
    // change the text and fees; no option at all still yields the bare ",".
    const Case cases[] = {
        {{0, 0, 0}, 50.0, kInsuredPage, ",", 0.0, 12.40},
        {{0, 0, 0}, 50.01, kInsuredPage, ",", 0.0, 12.40},
        {{1, 1, 1}, 50.0, kInsuredPage, ",RtnRec,ResDel,", 7.90, 12.40},
        {{1, 1, 1}, 50.01, kInsuredPage, ",RtnRec,ResDel,", 7.90, 12.40},
        {{1, 0, 2}, 50.01, kInsuredPage, ",RtnRec,", 2.05, 12.40},
        {{0, 1, 0}, 50.0, kChargesPage, ",ResDel,", 5.25, 0.0},
        {{0, 0, 0}, 50.0, "<html></html>", ",", 0.0, 0.0},
        // Values outside the options' ranges count as their defaults.
        {{2, -1, 3}, 50.01, kInsuredPage, ",", 0.0, 12.40},
    };
    for (const Case& c : cases) {
        setOptions(c.options);
        m_query.declaredValue = c.declaredValue;
        m_calculator.serve("/details.asp", c.page);
        price(4);
        EXPECT_STREQ(m_query.quote.extrasText, c.text) << c.text << " at " << c.declaredValue;
        EXPECT_NEAR(m_query.quote.extrasCost, c.extrasCost, 1e-9) << c.text;
        EXPECT_DOUBLE_EQ(m_query.quote.insuranceCost, c.insuranceCost) << c.text;
    }
}

TEST_F(InternationalExtrasTest, InsuranceOfAThousandDollarsOrMoreIsReadWhole)
{
    // The comma in "$1,033.00" must not end the number: both spellings read as 1033.
    const struct
    {
        const char* cell;
        double amount;
    } cases[] = {{"$1,033.00", 1033.0}, {"$1033.00", 1033.0}, {"$12.40", 12.40}};
    for (const auto& c : cases) {
        m_calculator.serve("/details.asp",
                           std::string("<tr><td>Insured for</td>\n<td>up to $5,000.00</td><td> ") +
                               c.cell + "\n</td></tr>");
        price(4);
        EXPECT_DOUBLE_EQ(m_query.quote.insuranceCost, c.amount) << c.cell;
    }
}

TEST_F(InternationalExtrasTest, MissingDetailPageKeepsOnlyTheReceiptFees)
{
    // false withdraws the page, so the fetcher returns a default WebPage; true serves an empty
    // body instead.
    for (const bool empty : {false, true}) {
        setOptions({1, 1, 1});
        m_calculator.serve("/details.asp", kInsuredPage);
        price(4);
        // A first successful pricing leaves a non-empty detail link, so the final check shows that
        // the link is cleared rather than never set.
        ASSERT_NE(m_query.quote.detailLink[0], '\0');
        if (empty)
            m_calculator.serve("/details.asp", "");
        else
            m_calculator.withdraw("/details.asp");
        // Method 6 with no usable page: the option text and receipt fees still come out, at 7.00
        // for this method, while insurance stays zero.
        price(6);
        EXPECT_STREQ(m_query.quote.extrasText, ",RtnRec,ResDel,") << (empty ? "empty" : "absent");
        EXPECT_DOUBLE_EQ(m_query.quote.extrasCost, 7.00);
        EXPECT_DOUBLE_EQ(m_query.quote.insuranceCost, 0.0);
        EXPECT_STREQ(m_query.quote.detailLink, "");
    }
}

} // namespace
