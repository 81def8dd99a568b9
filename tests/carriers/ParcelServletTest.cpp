// The parcel servlet's pages, read with the parcel module's own service patterns, against
// prices worked out by hand from the README's rules.
#include "carriers/launcher/CarrierSimulator.h"
#include "tests/carriers/SimulatorClient.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using Quotes = std::vector<std::pair<std::string, std::string>>;

// The module's table: heading as the page shows it, in the order it walks the page.
const std::vector<std::pair<std::string, std::string>> kServicePatterns = {
    {"SonicAir", "Parcelon SonicAir"},
    {"Early AM", "Parcelon Next Day Air Early"},
    {"Next Day Air", "Parcelon Next Day Air"},
    {"Saver", "Parcelon Next Day Air Saver"},
    {"2nd Day Air", "Parcelon 2nd Day Air"},
    {"3 Day Select", "Parcelon 3 Day Select"},
    {"Ground", "Parcelon Ground"},
    {"WW Express Plus", "Parcelon Worldwide Express Plus"},
    {"WW Express", "Parcelon Worldwide Express"},
    {"WW Expedited", "Parcelon Worldwide Expedited"},
    {"Standard", "Parcelon\\040Standard"},
};

// Walks the page as the parcel module does and keeps each service that shows a price.
Quotes walk(const std::string& body)
{
    // Each heading is matched from the page, and the lazy ".*?" takes whichever comes first after
    // it: a price, or the next "Parcelon" heading. A service followed by another heading gives no
    // price and is dropped when its leading number is not above 0. Quotes come out in table order,
    // not page order.
    WebPage page(body);
    Quotes quotes;
    for (const auto& [service, heading] : kServicePatterns) {
        const std::string found =
            page.Match("(?s)" + heading + ".*?((\\d+\\.\\d\\d)|Parcelon)", 1, -1, true);
        if (leadingNumber(found) > 0)
            quotes.emplace_back(service, found);
    }
    return quotes;
}

// Builds the form body in a fixed field order. A change replaces a field's value, the value
// "<drop>" leaves the field out, and keys not in the list are ignored. For example,
// {{"weight1","<drop>"}} gives "...&weight_std1=LBS&length_std1=CM&...". Values are copied as
// given, so callers write spaces as "+".
std::string form(const std::map<std::string, std::string>& changes)
{
    // The fields in the module's order; spaces already turned into "+".
    std::vector<std::pair<std::string, std::string>> fields = {{"iso_language", "en"},
                                                               {"iso_country", "US"},
                                                               {"origcountry", "US"},
                                                               {"origpostal", "10001"},
                                                               {"origincity", ""},
                                                               {"destcountry", "US"},
                                                               {"destpostal", "90210"},
                                                               {"destcity", ""},
                                                               {"residential", "NO"},
                                                               {"packages", "1"},
                                                               {"rate_chart", "OTP"},
                                                               {"container", "02"},
                                                               {"currencycode", "USD"},
                                                               {"weight_std1", "LBS"},
                                                               {"weight1", "5"},
                                                               {"length_std1", "CM"},
                                                               {"length1", "30"},
                                                               {"height1", "20"},
                                                               {"width1", "10"},
                                                               {"value1", "250"},
                                                               {"ratesummarypackages.x", "51"},
                                                               {"ratesummarypackages.y", "13"}};
    // Every field with its value, even an empty one, is written as "key=value", so "origincity="
    // appears with nothing after it.
    std::string body;
    for (auto& [key, value] : fields) {
        const auto change = changes.find(key);
        if (change != changes.end() && change->second == "<drop>")
            continue;
        // Only the first field kept goes without a leading "&". This also holds when the first
        // field is dropped.
        body += (body.empty() ? "" : "&") + key + "=" +
                (change == changes.end() ? value : change->second);
    }
    return body;
}

class ParcelServletTest : public ::testing::Test
{
protected:
    // Each request uses a new client on the fixture's simulator. The closing tag is checked so
    // that a cut-off page fails here instead of just yielding fewer quotes.
    Quotes quotesFor(const std::map<std::string, std::string>& changes)
    {
        const SimulatorClient::Reply reply =
            SimulatorClient(m_simulator.port()).post("/servlet/QCCServlet", form(changes));
        EXPECT_EQ(reply.status, 200);
        EXPECT_NE(reply.body.find("</html>"), std::string::npos);
        return walk(reply.body);
    }

    // gtest builds the fixture anew for each test, so every test gets its own simulator.
    CarrierSimulator m_simulator;
};

TEST_F(ParcelServletTest, DomesticParcelFarAwayGetsEveryDomesticServiceButSameDay)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // b = max(5, started 2000 of 30*20*10 = 3) = 5; zone 2 + |1 - 9| = 10 (too far for
    // SonicAir); add-ons OTP 2.60 + value (250: 2 started hundreds above 100) 1.00 = 3.60.
    // Early 55.00 + 4*4.50 + 8*2.50 + 3.60; Next Day 24.00 + 4*3.50 + 8*2.00 + 3.60;
    // Saver 21.00 + 4*3.25 + 8*1.75 + 3.60; 2nd 11.00 + 4*1.75 + 8*1.00 + 3.60;
    // 3 Day 8.50 + 4*1.25 + 8*0.75 + 3.60; Ground 6.00 + 4*0.55 + 8*0.40 + 3.60.
    EXPECT_EQ(quotesFor({}), (Quotes{{"Early AM", "96.60"},
                                     {"Next Day Air", "57.60"},
                                     {"Saver", "51.60"},
                                     {"2nd Day Air", "29.60"},
                                     {"3 Day Select", "23.10"},
                                     {"Ground", "15.00"}}));
    // A quote's link opens the same page with the form in the query.
    const SimulatorClient::Reply linked =
        SimulatorClient(m_simulator.port()).get("/servlet/QCCServlet?" + form({}));
    // A GET carrying the same form in its query must yield the same quotes as the POST.
    EXPECT_EQ(walk(linked.body), quotesFor({}));
}

TEST_F(ParcelServletTest, NearbyBulkyResidentialParcelGetsSameDayAtDimensionalWeight)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // 50*40*30 = 60000 cm3 -> 30 lb beats 2 lb; zone 2 + |1 - 2| = 3; add-ons RTP 0 + box 21
    // 0.50 + residential 1.75 = 2.25. SonicAir 150.00 + 29*2.00 + 1*10.00 + 2.25;
    // Ground 6.00 + 29*0.55 + 1*0.40 + 2.25.
    const Quotes quotes = quotesFor({{"destpostal", "20500"},
                                     {"weight1", "2"},
                                     {"length1", "50"},
                                     {"height1", "40"},
                                     {"width1", "30"},
                                     {"residential", "YES"},
                                     {"rate_chart", "RTP"},
                                     {"container", "21"},
                                     {"value1", "100"}});
    // All seven domestic headings must be priced, SonicAir included. Only the first and last
    // prices are checked: 150.00 + 58.00 + 10.00 + 2.25 = 220.25, and 6.00 + 15.95 + 0.40 + 2.25 =
    // 24.60.
    ASSERT_EQ(quotes.size(), 7u);
    EXPECT_EQ(quotes.front(), (std::pair<std::string, std::string>{"SonicAir", "220.25"}));
    EXPECT_EQ(quotes.back(), (std::pair<std::string, std::string>{"Ground", "24.60"}));
}

TEST_F(ParcelServletTest, CrossBorderParcelGetsOnlyWorldwideServices)
{
    // The value 49.99 is not above 100, so it adds nothing to the 2.68.
    ASSERT_TRUE(m_simulator.isRunning());
    // K1A 0B1 -> 1 (K is 11), SW1A 1AA -> 9 (S is 19); band (C 3 + G 7 + 1 + 9) mod 4 = 0;
    // b = 3; add-ons OTP 2.60 + CAD (3 + 1 + 4) 0.08 = 2.68.
    // Plus 95.00 + 2*9.00 + 2.68; Express 60.00 + 2*8.00 + 2.68; Expedited 45.00 + 2*6.00 +
    // 2.68; Standard 18.00 + 2*2.50 + 2.68.
    EXPECT_EQ(quotesFor({{"origcountry", "CA"},
                         {"origpostal", "K1A+0B1"},
                         {"destcountry", "GB"},
                         {"destpostal", "SW1A+1AA"},
                         {"currencycode", "CAD"},
                         {"weight1", "3"},
                         {"length1", "10"},
                         {"height1", "10"},
                         {"width1", "10"},
                         {"value1", "49.99"}}),
              (Quotes{{"WW Express Plus", "115.68"},
                      {"WW Express", "78.68"},
                      {"WW Expedited", "59.68"},
                      {"Standard", "25.68"}}));
}

// The zero dimensions give a volume of 0, so b is the 1 lb actual weight. In form encoding a raw
// "+" stands for a space, so the 6.00 value fee shows the server still reads 1234.57.
TEST_F(ParcelServletTest, FarBandHasNoStandardAndExponentValueCounts)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // band (U 21 + M 13 + 1 + 0) mod 4 = 3, too far for Standard; b = 1; value 1234.57 ->
    // 12 started hundreds above 100 = 6.00; add-ons CC 0.60 + box 25 2.50 + 6.00 = 9.10.
    // Plus 95.00 + 3*12.00 + 9.10; Express 60.00 + 3*10.00 + 9.10; Expedited 45.00 + 3*8.00 +
    // 9.10. The module sends the exponent's "+" unencoded.
    EXPECT_EQ(quotesFor({{"destcountry", "MX"},
                         {"destpostal", "06600"},
                         {"weight1", "1"},
                         {"length1", "0"},
                         {"height1", "0"},
                         {"width1", "0"},
                         {"rate_chart", "CC"},
                         {"container", "25"},
                         {"value1", "1.23457e+003"}}),
              (Quotes{{"WW Express Plus", "140.10"},
                      {"WW Express", "99.10"},
                      {"WW Expedited", "78.10"}}));
}

// No fixture is used because each mode needs its own simulator arguments. Here 95.00 + 891.00 +
// 24.00 + 2.60 = 1012.60, the only price above 1000.
TEST(ParcelServletSeparatorsTest, OnlyAmountsOfAThousandAndMoreGetThousandsSeparators)
{
    // band (U 21 + G 7 + 1 + 9) mod 4 = 2, too far for Standard; b = 100; add-ons OTP 2.60.
    // Plus 95.00 + 99*9.00 + 2*12.00 + 2.60; Express 60.00 + 99*8.00 + 2*10.00 + 2.60;
    // Expedited 45.00 + 99*6.00 + 2*8.00 + 2.60.
    const std::string heavyToBritain = form(
        {{"destcountry", "GB"}, {"destpostal", "SW1A+1AA"}, {"weight1", "100"}, {"value1", "100"}});
    // Leaving the switch out must behave like "off".
    const struct
    {
        QStringList arguments;
        const char* fastest;
    } modes[] = {
        {{}, "1012.60"},
        {{QStringLiteral("--thousands-separators"), QStringLiteral("off")}, "1012.60"},
        {{QStringLiteral("--thousands-separators"), QStringLiteral("on")}, "1,012.60"},
    };
    for (const auto& mode : modes) {
        // A simulator is started and stopped in each pass through the loop.
        CarrierSimulator simulator(mode.arguments);
        ASSERT_TRUE(simulator.isRunning());
        const std::string page =
            SimulatorClient(simulator.port()).post("/servlet/QCCServlet", heavyToBritain).body;
        // The ">" and "<" around the price require the whole cell text, so "012.60" inside
        // "1,012.60" cannot match by accident.
        EXPECT_NE(page.find(std::string(">") + mode.fastest + "<"), std::string::npos) << page;
        // Express (874.60) and Expedited (657.60) are below 1000, so they must look the same in
        // every mode.
        EXPECT_NE(page.find(">874.60<"), std::string::npos) << page;
        EXPECT_NE(page.find(">657.60<"), std::string::npos) << page;
    }
}

TEST_F(ParcelServletTest, MalformedOrUnratableFormGetsAPageWithoutPrices)
{
    ASSERT_TRUE(m_simulator.isRunning());
    // Each case breaks one field of an otherwise priceable form. The expected outcome is a page
    // without any priced service, not an error status.
    const std::vector<std::map<std::string, std::string>> cases = {
        {{"weight1", "<drop>"}},    {{"weight1", "abc"}},
        {{"weight1", "-5"}},        {{"length1", "99999999999999999999999"}},
        {{"value1", "nan"}},        {{"value1", "1.23457e+006"}},
        {{"container", "99"}},      {{"rate_chart", ""}},
        {{"residential", "MAYBE"}}, {{"packages", "2"}},
        {{"destcountry", "usa"}},   {{"weight_std1", "KGS"}},
        {{"weight1", "151"}},
    };
    // On failure the body that was sent is printed.
    for (const auto& change : cases)
        EXPECT_TRUE(quotesFor(change).empty()) << form(change);
}

} // namespace
