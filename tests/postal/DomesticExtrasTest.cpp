/*
 * Tests for pricing a domestic parcel's extras. Each test writes the options Special, Confirm,
 * Restrict and Return to the module settings, runs PriceDomesticExtras against a fixture
 * calculator, and checks what it produces: the receipt request, the detail link, the extras text
 * and the fees written into the quote. The fixture serves a receipt page whose ssCost field gives
 * the insurance. A test may change the options, the declared value, the mail class or the served
 * page before pricing.
 */
#include "modules/postal/DomesticExtras.h"
#include "modules/runtime/ModuleOptions.h"
#include "tests/postal/FixtureCalculator.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestParcel.h"

#include <gtest/gtest.h>

namespace {

// Values for the four options that setOptions writes. Every field starts at zero, and in the cases
// below zero gives no extras.
struct DomesticOptions
{
    std::int32_t special = 0;
    std::int32_t confirm = 0;
    std::int32_t restrict = 0;
    std::int32_t returnReceipt = 0;
};

class DomesticExtrasTest : public ::testing::Test
{
protected:
    DomesticExtrasTest()
    {
        // A declared value of 120.5 is above 50. The fee cases show return receipt and restricted
        // delivery being charged only above 50, so tests that keep this value get those fees.
        m_query = TestParcel().weighing(454).valued(120.5);
        m_query.quote.shipCost = 24.5;
        m_places = {"NEW YORK", "NY", "BEVERLY HILLS", "CA"};
        // Every test starts with a receipt page giving 3.25 insurance. Tests that need something
        // else serve another page or withdraw this one.
        m_calculator.serve("/receipt.asp", FormField("ssCost", "3.25"));
    }

    // All four options are written on each call, so no case inherits an option from the one
    // before.
    static void setOptions(const DomesticOptions& options)
    {
        ModuleOptions::write("Special", options.special);
        ModuleOptions::write("Confirm", options.confirm);
        ModuleOptions::write("Restrict", options.restrict);
        ModuleOptions::write("Return", options.returnReceipt);
    }

    void price(std::int32_t mailClass)
    {
        PriceDomesticExtras(m_calculator.fetcher(), m_places, &m_query, mailClass);
    }

    SettingsSandbox m_settings;
    FixtureCalculator m_calculator;
    PlaceNames m_places;
    RateQuery m_query;
};

TEST_F(DomesticExtrasTest, ReceiptRequestNamesTheServiceCodeOfTheMailClass)
{
    struct Case
    {
        std::int32_t special;
        std::int32_t mailClass;
        const char* tail;
    };
    // Service codes by Special and mail class, as shown here. For class 3: Special 0 gives -1,
    // Special 1 and 2 give 11, and Special 4 gives 6, with DS repeating the declared value. For
    // class 1: Special 1 gives 0 and Special 2 gives 1.
    const Case cases[] = {
        {0, 3, "-1&Cost=24.5&ssCost=0"}, {1, 3, "11&Cost=24.5&ssCost=0"},
        {2, 3, "11&Cost=24.5&ssCost=0"}, {4, 3, "6&DS=120.5&Cost=24.5&ssCost=0"},
        {1, 1, "0&Cost=24.5&ssCost=0"},  {2, 1, "1&Cost=24.5&ssCost=0"},
    };
    for (const Case& c : cases) {
        // A fresh calculator for each case keeps requests().front() as this case's receipt
        // request. shipCost is set again so that every tail carries Cost=24.5.
        m_calculator = FixtureCalculator();
        setOptions({c.special, 0, 0, 0});
        m_query.quote.shipCost = 24.5;
        price(c.mailClass);
        ASSERT_FALSE(m_calculator.requests().empty());
        EXPECT_EQ(m_calculator.requests().front(),
                  "http://domestic.posterna.example/receipt.asp?P=1&O=0&MT=2&M=0&OZ=10001"
                  "&DZ=90210&MC=" +
                      std::to_string(c.mailClass) + "&DV=120.5&service=" + c.tail)
            << "Special " << c.special << ", mail class " << c.mailClass;
    }
}

TEST_F(DomesticExtrasTest, DetailLinkCarriesPlacesConfirmationAndBothReceipts)
{
    // All extras are on with mail class 1. The link gathers the places, with spaces written as +,
    // the fixed confirmation and receipt fees, and the 3.25 read from the receipt page.
    setOptions({2, 2, 1, 1});
    price(1);
    EXPECT_STREQ(m_query.quote.detailLink,
                 "http://domestic.posterna.example/details.asp?P=1&O=0&MT=2&M=0&OZ=10001"
                 "&DZ=90210&MC=1&DV=120.5&service=1&OCity=NEW+YORK&OState=NY"
                 "&DCity=BEVERLY+HILLS&DState=CA&DCAvail=1&DC=15&DCCost=0.45&SCCost=1.80"
                 "&receipt=3&receiptCost3=1.75&receipt=8&receiptCost8=3.5&Cost=24.5"
                 "&ssCost=3.25");
    // The detail page is only linked, never fetched.
    EXPECT_EQ(m_calculator.requests().size(), 1u);
}

TEST_F(DomesticExtrasTest, CollectOnDeliveryLinksTheDeclaredValueAndCertifiedMailNoAvailability)
{
    // Special 4 at mail class 3 gives service 6, with DS repeating the declared value of 50. DC is
    // -1 while DCAvail stays 1.
    setOptions({4, 0, 0, 0});
    m_query.declaredValue = 50;
    price(3);
    EXPECT_STREQ(m_query.quote.detailLink,
                 "http://domestic.posterna.example/details.asp?P=1&O=0&MT=2&M=0&OZ=10001"
                 "&DZ=90210&MC=3&DV=50&service=6&DS=50&OCity=NEW+YORK&OState=NY"
                 "&DCity=BEVERLY+HILLS&DState=CA&DCAvail=1&DC=-1&DCCost=0.45&SCCost=1.80"
                 "&Cost=24.5&ssCost=3.25");
    // Pricing again with Special 1 at mail class 1 switches to service 0 and DCAvail=0.
    setOptions({1, 0, 0, 0});
    price(1);
    EXPECT_NE(std::string(m_query.quote.detailLink).find("&service=0&OCity"), std::string::npos);
    EXPECT_NE(std::string(m_query.quote.detailLink).find("&DCAvail=0&"), std::string::npos);
}

TEST_F(DomesticExtrasTest, TextAndFeesFollowTheOptionsAndTheDeclaredValue)
{
    struct Case
    {
        DomesticOptions options;
        double declaredValue;
        const char* text;
        double extrasCost;
    };
    // Fees as these cases show them: SigConf 1.80, DelConf 0.45, ResDel 1.75 and RtnRec 3.5, the
    // last two only above a declared value of 50. So 1.80 + 3.5 = 5.30 and 0.45 + 1.75 + 3.5 =
    // 5.70. The RtnRec that Special 5 writes first adds no fee.
    const Case cases[] = {
        {{0, 0, 0, 0}, 50.01, "", 0.0},
        {{2, 2, 0, 1}, 50.0, "Ins,SigConf", 1.80},
        {{2, 2, 0, 1}, 50.01, "Ins,SigConf,RtnRec", 5.30},
        {{0, 1, 0, 0}, 50.0, ",DelConf", 0.45},
        {{5, 1, 1, 1}, 50.0, "RtnRec,DelConf", 0.45},
        {{5, 1, 1, 1}, 50.01, "RtnRec,DelConf,ResDel,RtnRec", 5.70},
        {{3, 0, 1, 0}, 50.01, "Reg,ResDel", 1.75},
        // Values outside the options' ranges count as their defaults.
        {{9, 3, 2, -1}, 50.01, "", 0.0},
    };
    for (const Case& c : cases) {
        setOptions(c.options);
        m_query.declaredValue = c.declaredValue;
        price(1);
        EXPECT_STREQ(m_query.quote.extrasText, c.text) << c.text << " at " << c.declaredValue;
        EXPECT_NEAR(m_query.quote.extrasCost, c.extrasCost, 1e-9) << c.text;
        // Insurance stays at the page's 3.25 in every case, whatever the options.
        EXPECT_DOUBLE_EQ(m_query.quote.insuranceCost, 3.25) << c.text;
    }
}

TEST_F(DomesticExtrasTest, InsuranceWithThousandsSeparatorsReadsWhole)
{
    setOptions({2, 0, 0, 0});
    const struct
    {
        const char* field;
        double amount;
    } cases[] = {{"1,033.00", 1033.0},
                 {"1033.00", 1033.0},
                 {"1,234,567.89", 1234567.89},
                 {"999.99", 999.99}};
    // Each case serves a new receipt page. The amount must be read whole across its thousands
    // separators, for example 1,234,567.89.
    for (const auto& c : cases) {
        m_calculator.serve("/receipt.asp", FormField("ssCost", c.field));
        price(1);
        EXPECT_DOUBLE_EQ(m_query.quote.insuranceCost, c.amount) << c.field;
    }
}

// The fixed confirmation and receipt fees need no page; the insurance and the link do, and must
// not be the previous service's.
TEST_F(DomesticExtrasTest, MissingReceiptPageKeepsOnlyTheFixedFees)
{
    // Each round first prices class 3 with the page present, so the quote holds 3.25 insurance and
    // a link. It then prices class 1 with the page withdrawn or empty, and neither value may carry
    // over from the first pricing.
    for (const bool empty : {false, true}) {
        setOptions({2, 2, 1, 1});
        m_calculator.serve("/receipt.asp", FormField("ssCost", "3.25"));
        price(3);
        ASSERT_DOUBLE_EQ(m_query.quote.insuranceCost, 3.25);
        if (empty)
            m_calculator.serve("/receipt.asp", "");
        else
            m_calculator.withdraw("/receipt.asp");
        price(1);
        EXPECT_STREQ(m_query.quote.extrasText, "Ins,SigConf,ResDel,RtnRec")
            << (empty ? "empty" : "absent");
        EXPECT_DOUBLE_EQ(m_query.quote.insuranceCost, 0.0);
        // The declared value of 120.5 is above 50, so all three fixed fees count: 1.80 + 1.75 +
        // 3.5 = 7.05.
        EXPECT_NEAR(m_query.quote.extrasCost, 1.80 + 1.75 + 3.5, 1e-9);
        EXPECT_STREQ(m_query.quote.detailLink, "");
    }
}

TEST_F(DomesticExtrasTest, DetailLinkTooLongForItsFieldIsLeftEmptyNotCut)
{
    // A 400-character city makes the link too long for the quote's detailLink field, so the link
    // is left empty while the insurance is still read.
    m_places.destinationCity = std::string(400, 'X');
    price(1);
    EXPECT_STREQ(m_query.quote.detailLink, "");
    EXPECT_DOUBLE_EQ(m_query.quote.insuranceCost, 3.25);
}

TEST_F(DomesticExtrasTest, MissingSsCostFieldReadsAsZero)
{
    // A page without the ssCost field gives zero insurance, and the link carries that zero.
    m_calculator.serve("/receipt.asp", "<html>no price here</html>");
    price(1);
    EXPECT_DOUBLE_EQ(m_query.quote.insuranceCost, 0.0);
    EXPECT_NE(std::string(m_query.quote.detailLink).find("&ssCost=0"), std::string::npos);
}

} // namespace
