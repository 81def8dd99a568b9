// The postal calculators' pages, read with the postal module's field reader and patterns,
// against prices worked out by hand from the README's rules.
#include "carriers/launcher/CarrierSimulator.h"
#include "tests/carriers/SimulatorClient.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

class PostalCalculatorTest : public ::testing::Test
{
protected:
    // Each fetch uses a new client. A page is returned even when the status fails, so the field
    // checks after it still report.
    WebPage fetch(const std::string& target)
    {
        const SimulatorClient::Reply reply = SimulatorClient(m_simulator.port()).get(target);
        EXPECT_EQ(reply.status, 200) << target;
        return WebPage(reply.body);
    }

    CarrierSimulator m_simulator;
};

struct DomesticCase
{
    const char* query;
    // The costs are compared as text, so "0" for a service that is not offered and the exact
    // number of decimals both matter.
    std::array<const char*, 7> costs; // cost0 .. cost6 as the page writes them
};

TEST_F(PostalCalculatorTest, DomesticPagePricesEveryServiceField)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // Each case is a full query. Zones and limits are worked out in the comment above it.
    const DomesticCase cases[] = {
        // 35 oz -> 3 lb, zone 1 + |1 - 9| = 9. Priority 3.85 + 2*1.20 + 8*0.40; Express 13.65 +
        // 2*3.10 + 8*0.75; Parcel Post 3.50 + 2*0.70 + 8*0.25; BPM 1.90 + 2*0.15 + 8*0.05;
        // Media 1.42 + 2*0.42. First Class only up to 13 oz.
        {"length=10&height=6&width=4&P=2&O=3&M=0&OZ=10001&DZ=90210",
         {"0", "9.45", "0", "25.85", "6.90", "2.60", "2.26"}},
        // 5 oz, zone 2, girth 40 + 2*(12 + 10) = 84, not above 84. First Class 0.37 + 4*0.23;
        // Priority 3.85 + 0.40; Express 13.65 + 0.75; Parcel Post 3.50 + 0.25; BPM 1.90 +
        // 0.05; Media 1.42.
        {"length=40&height=12&width=10&P=0&O=5&M=0&OZ=20500&DZ=30301",
         {"1.29", "4.25", "0", "14.40", "3.75", "1.95", "1.42"}},
        // The same just above 84 inches: no First Class, 5.00 on every other service.
        {"length=40&height=12&width=10.5&P=0&O=5&M=0&OZ=20500&DZ=30301",
         {"0", "9.25", "0", "19.40", "8.75", "6.95", "6.42"}},
        // 16 lb 1 oz -> 17 lb, zone 1: BPM stops at 15 lb. Priority 3.85 + 16*1.20; Express
        // 13.65 + 16*3.10; Parcel Post 3.50 + 16*0.70; Media 1.42 + 16*0.42.
        {"length=1&height=1&width=1&P=16&O=1&M=0&OZ=60601&DZ=60007",
         {"0", "23.05", "0", "63.25", "14.70", "0", "8.14"}},
        // 70 lb 1 oz: nothing is offered.
        {"length=1&height=1&width=1&P=70&O=1&M=0&OZ=60601&DZ=60007",
         {"0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const DomesticCase& c : cases) {
        WebPage page = fetch(std::string("/speed.asp?") + c.query);
        for (int field = 0; field < 7; ++field) {
            // cost0 is First Class and cost3 is Express, as the worked sums above show.
            EXPECT_EQ(page.FieldText("cost" + std::to_string(field)), c.costs[field])
                << c.query << " cost" << field;
        }
    }
}

TEST_F(PostalCalculatorTest, DomesticPageNamesPlacesAndTimesWithUnderscores)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // City names keep their spaces; only the delivery times use underscores.
    WebPage far = fetch("/speed.asp?length=10&height=6&width=4&P=2&O=3&M=0&OZ=10001&DZ=90210");
    EXPECT_EQ(far.FieldText("OCity"), "New York");
    EXPECT_EQ(far.FieldText("OState"), "NY");
    EXPECT_EQ(far.FieldText("DCity"), "San Francisco");
    EXPECT_EQ(far.FieldText("DState"), "CA");
    EXPECT_EQ(far.FieldText("time3"), "1-2_Days");
    EXPECT_EQ(far.FieldText("time0"), "") << "no time for a service that is not offered";
    // 10001 to 20500 is a nearer zone than to 90210, so Express is quoted as next day.
    WebPage near = fetch("/speed.asp?length=10&height=6&width=4&P=2&O=3&M=0&OZ=10001&DZ=20500");
    EXPECT_EQ(near.FieldText("time3"), "Next_Day");
}

TEST_F(PostalCalculatorTest, MalformedDomesticQueryGetsNoPrices)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // In order: DZ is missing, length is not a number, pounds overflows, M=1, OZ is not numeric,
    // the query is empty, and only P is given. Adjacent string literals join into one query.
    for (const char* query :
         {"length=10&height=6&width=4&P=2&O=3&M=0&OZ=10001",
          "length=x&height=6&width=4&P=2&O=3&M=0"
          "&OZ=10001&DZ=90210",
          "length=10&height=6&width=4&P=99999999999999999999&O=3&M=0&OZ=10001&DZ=90210",
          "length=10&height=6&width=4&P=2&O=3&M=1&OZ=10001&DZ=90210",
          "length=10&height=6&width=4&P=2&O=3&M=0&OZ=ABCDE&DZ=90210", "", "P=1"}) {
        WebPage page = fetch(std::string("/speed.asp?") + query);
        // Each cost is read as a number, so the check holds however the page writes a zero.
        for (int field = 0; field < 7; ++field)
            EXPECT_EQ(page.FieldNumber("cost" + std::to_string(field)), 0.0) << query;
    }
}

TEST_F(PostalCalculatorTest, ReceiptPricesTheSpecialServiceFromTheValue)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // The steps show up in the cases. Service 1 costs 1.30 up to 50 and 2.20 just above it. The
    // 250 case adds 2.00, so each started hundred above 100 costs 1.00 there.
    const std::pair<const char*, const char*> cases[] = {
        {"service=-1&DV=250", "0.00"},
        {"service=0&DV=10", "2.30"},
        {"service=1&DV=50", "1.30"},
        {"service=1&DV=50.01", "2.20"},
        {"service=1&DV=250", "4.20"},  // 2.20 + 2 started hundreds above 100
        {"service=1&DV=6000", "0.00"}, // above the 5000 limit
        {"service=5&DV=1500", "9.85"}, // 9.00 + 1 started thousand above 1000
        {"service=6&DV=150&DS=150", "6.40"},
        {"service=6&DV=1500&DS=1500", "0.00"},
        {"service=7&DV=0", "1.75"},
        {"service=11&DV=250", "2.00"}, // first 100 included, then 2 started hundreds
        {"service=11&DV=100", "0.00"},
    };
    for (const auto& [query, cost] : cases) {
        // Only service, DV and DS change. The rest of the query is a fixed valid receipt request.
        WebPage page = fetch(std::string("/receipt.asp?P=1&O=0&MT=2&M=0&OZ=10001&DZ=90210&MC=1&") +
                             query + "&Cost=5&ssCost=0");
        EXPECT_EQ(page.FieldText("ssCost"), cost) << query;
    }
    // Unreadable input leaves ssCost empty. A service that cannot be priced writes "0.00" instead.
    for (const char* query : {"service=x&DV=250", "service=1&DV=abc", "service=1"}) {
        WebPage page = fetch(std::string("/receipt.asp?") + query);
        EXPECT_EQ(page.FieldText("ssCost"), "") << query;
    }
}

// The postal module's international table: heading pattern and the word after the time.
const std::vector<std::pair<std::string, std::string>> kInternationalPatterns = {
    {"Global Express Mail", "Days"},
    {"Flat-rate Envelope \\(large\\)", "Days"},
    {"Flat-rate Envelope \\(small\\)", "Days"},
    {"Airmail Letter Post", "Days"},
    {"Airmail Parcel Post", "Days"},
    {"Economy \\(Surface\\) Letter Post", "Weeks"},
    {"Economy \\(Surface\\) Parcel Post", "Weeks"},
};

// Walks the page as the postal module does: a quote needs a time and a price.
std::vector<std::pair<std::string, std::string>> walkInternational(WebPage page)
{
    // The time must follow its heading: the first ">…<" cell of one to eight characters ending in
    // Days or Weeks. The price pattern has no heading, so which price pairs with the time depends
    // on Match's last two arguments. A quote is kept only with a time and a price whose leading
    // number is above 0.
    std::vector<std::pair<std::string, std::string>> quotes;
    for (const auto& [heading, unit] : kInternationalPatterns) {
        const std::string time =
            page.Match("(?s)" + heading + ".*?>(.{1,8}" + unit + ")<", 1, -1, true);
        const std::string price = page.Match(">\\$(\\d{1,3}\\.\\d\\d)<", 1, -1, false);
        if (!time.empty() && leadingNumber(price) > 0)
            quotes.emplace_back(time, price);
    }
    return quotes;
}

TEST_F(PostalCalculatorTest, InternationalPageListsOfferedServicesInOrder)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // Group 3, 35 oz (3 lb): EMS 19.00 + 2*4.00 + 2*3.00; envelopes 9.00 + 2*1.00 and 5.00 +
    // 2*0.50; Airmail Letter 0.80 + 34*0.85 + 2*0.10; Airmail Parcel 13.00 + 2*3.50 + 2*2.50;
    // Surface Letter 0.70 + 34*0.45 + 2*0.05; Surface Parcel 11.50 + 2*1.60 + 2*1.50.
    EXPECT_EQ(walkInternational(fetch("/speed.asp?Country=GERMANY&Pounds=2&Ounces=3&cmdSubmit="
                                      "Continue&Contents=1")),
              (std::vector<std::pair<std::string, std::string>>{{"2-4 Days", "33.00"},
                                                                {"4-6 Days", "11.00"},
                                                                {"4-6 Days", "6.00"},
                                                                {"4-7 Days", "29.90"},
                                                                {"4-7 Days", "25.00"},
                                                                {"4-6 Weeks", "16.10"},
                                                                {"4-6 Weeks", "17.70"}}));
    // Group 4 in any letter case, 80 oz (5 lb): no envelope or letter post above 64 oz.
    // EMS 19.00 + 4*4.00 + 3*3.00; Airmail Parcel 13.00 + 4*3.50 + 3*2.50; Surface Parcel
    // 11.50 + 4*1.60 + 3*1.50.
    EXPECT_EQ(walkInternational(fetch("/speed.asp?Country=japan&Pounds=5&Ounces=0&cmdSubmit="
                                      "Continue&Contents=1")),
              (std::vector<std::pair<std::string, std::string>>{
                  {"3-6 Days", "44.00"}, {"7-14 Days", "34.50"}, {"6-8 Weeks", "22.40"}}));
}

TEST_F(PostalCalculatorTest, UnknownCountryOrBadWeightGetsNoServices)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // The list covers an unknown country, the domestic country itself, pounds that are not a
    // number, and an empty country.
    for (const char* query : {"Country=ATLANTIS&Pounds=1&Ounces=0", "Country=USA&Pounds=1&Ounces=0",
                              "Country=GERMANY&Pounds=x&Ounces=0", "Country=&Pounds=1&Ounces=0"})
        EXPECT_TRUE(walkInternational(fetch(std::string("/speed.asp?") + query)).empty()) << query;
}

TEST_F(PostalCalculatorTest, InternationalDetailsGiveInsuranceOrCharges)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // With txtIndemnity set, the fee counts started hundreds of it rather than of txtMaxIndemnity.
    // For example, 3370 has 34 started hundreds and 250 has 3.
    const std::pair<const char*, const char*> cases[] = {
        {"txtMaxIndemnity=3370&txtIndemnity=0&Method=20", "31.60"},  // 1.00 + 34*0.90
        {"txtMaxIndemnity=3370&txtIndemnity=250&Method=20", "3.70"}, // 1.00 + 3*0.90
        {"txtMaxIndemnity=40.45&txtIndemnity=0&Method=16", "1.90"},  // 1.00 + 1*0.90
        {"txtMaxIndemnity=0&txtIndemnity=0&Method=3", ""},           // "CHARGES" first
    };
    for (const auto& [query, insurance] : cases) {
        WebPage page = fetch(std::string("/details.asp?") + query +
                             "&MethodText=&Country=United+Kingdom&Pounds=2&Ounces=3&Cost=25.00"
                             "&Contents=1&cmdSubmit=Continue&bCOM=True&bReturnReceipt=False");
        // If "CHARGES" comes first after "Insured for", group 2 is left empty, which is the
        // expected "".
        EXPECT_EQ(page.Match("(?s)Insured for.*?(>\\s*\\$(\\d{1,3}\\.\\d\\d)\\s*<|CHARGES)", 2, -1,
                             false),
                  insurance)
            << query;
        // Every details page must show CHARGES, whether or not insurance is priced.
        EXPECT_NE(page.text().find("CHARGES"), std::string::npos) << query;
    }
}

} // namespace
