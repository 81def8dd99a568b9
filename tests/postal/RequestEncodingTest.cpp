// What the user typed, and what the carrier's pages said, reach the calculators as values: never
// as extra fields, and never as other text.
#include "modules/postal/DomesticLookup.h"
#include "modules/postal/InternationalLookup.h"
#include "tests/postal/FixtureCalculator.h"
#include "tests/postal/QuoteRecorder.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestParcel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The keys of an address's query, in order.
std::vector<std::string> keysOf(const std::string& url)
{
    std::vector<std::string> keys;
    std::size_t start = url.find('?');
    while (start != std::string::npos) {
        const std::size_t end = url.find('&', start + 1);
        const std::string field = url.substr(start + 1, end - start - 1);
        keys.push_back(field.substr(0, field.find('=')));
        start = end;
    }
    return keys;
}

// Every address one lookup sent or linked: the pages fetched, then each quote's two links.
struct Sent
{
    std::vector<std::string> addresses;

    // Plain substring search; an empty list passes.
    bool allCarry(const std::string& field) const
    {
        return std::all_of(addresses.begin(), addresses.end(), [&field](const std::string& url) {
            return url.find(field) != std::string::npos;
        });
    }
};

// Served as /speed.asp for domestic lookups; the page-text test swaps "BEVERLY HILLS" in it.
const char* const kDomesticPage = R"(<input name="OCity" value="NEW YORK">
<input name="OState" value="NY">
<input name="DCity" value="BEVERLY HILLS">
<input name="DState" value="CA">
<input name="cost3" value="19.65"><input name="time3" value="1-2_Days">
<input name="cost1" value="7.05"><input name="time1" value="2-3_Days">
)";

const char* const kInternationalPage =
    "<tr><td>Global Express Mail (EMS)</td><td align=\"center\">3-5 Days</td><td>$41.25</td>"
    "</tr>\n";

class RequestEncodingTest : public ::testing::Test
{
protected:
    RequestEncodingTest() : m_query(TestParcel().measuring(254, 254, 254).valued(100)) {}

    // Each call builds a new calculator and resets the recorder. It works on a copy, so the
    // caller's query is untouched, and "USA" as the country picks the domestic lookup. Sent lists
    // the requests first and then each quote's two links. It fails the test if no quote came.
    Sent lookup(const RateQuery& query, const std::string& domesticPage = kDomesticPage,
                const std::string& internationalPage = kInternationalPage)
    {
        FixtureCalculator calculator;
        calculator.serve("/receipt.asp", FormField("ssCost", "1.25"));
        calculator.serve("/details.asp", "<td>Insured for</td><td>$1.30</td>");
        QuoteRecorder::reset();
        RateQuery copy = query;
        PlaceNames places;
        if (query.toCountry == "USA") {
            calculator.serve("/speed.asp", domesticPage);
            LookupDomestic(calculator.fetcher(), places, &copy, QuoteRecorder::callback);
        } else {
            calculator.serve("/speed.asp", internationalPage);
            LookupInternational(calculator.fetcher(), &copy, QuoteRecorder::callback);
        }
        Sent sent{calculator.requests()};
        for (const RateQuote& quote : QuoteRecorder::quotes()) {
            sent.addresses.push_back(quote.queryLink);
            sent.addresses.push_back(quote.detailLink);
        }
        EXPECT_FALSE(QuoteRecorder::quotes().empty());
        return sent;
    }

    // The same lookups with ordinary values send the same keys, in the same order.
    void expectSameKeys(const Sent& sent, const RateQuery& ordinary)
    {
        const Sent expected = lookup(ordinary);
        ASSERT_EQ(sent.addresses.size(), expected.addresses.size());
        for (std::size_t i = 0; i < sent.addresses.size(); ++i)
            EXPECT_EQ(keysOf(sent.addresses[i]), keysOf(expected.addresses[i]))
                << sent.addresses[i];
    }

    SettingsSandbox m_settings;
    RateQuery m_query;
};

struct TypedCase
{
    const char* what;
    // A pointer to member, so one loop can set any string field of the query.
    std::string RateQuery::*field;
    const char* ordinary;
    const char* typed;
    const char* sent; // the field as every address must carry it
};

// The sent text shows the escaping: & becomes %26, = becomes %3D, + becomes %2B, a space becomes
// +, % becomes %25 and # becomes %23. The two non-ASCII bytes pass unescaped.
const TypedCase kTypedCases[] = {
    {"a service field in the postal code", &RateQuery::toPostCode, "90210", "90210&service=7",
     "&DZ=90210%26service%3D7"},
    {"insurance and a service in the postal code", &RateQuery::toPostCode, "90210",
     "90210&DV=5000&service=1", "&DZ=90210%26DV%3D5000%26service%3D1"},
    {"plus, percent and hash", &RateQuery::fromPostCode, "10001", "1+2 %41#3",
     "&OZ=1%2B2+%2541%233&"},
    {"an ampersand in a country", &RateQuery::toCountry, "United Kingdom", "Trinidad & Tobago",
     "Country=Trinidad+%26+Tobago&"},
    {"other bytes as they are", &RateQuery::toCountry, "United Kingdom", "C\xC3\xB4te d'Ivoire",
     "Country=C\xC3\xB4te+d'Ivoire&"},
};

TEST_F(RequestEncodingTest, TypedValuesNeitherAddFieldsNorChange)
{
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(c.what);
        RateQuery query = m_query;
        // The typed value goes into the field; below, the ordinary value goes back in, so that its
        // lookup gives the reference keys.
        query.*c.field = c.typed;
        const Sent sent = lookup(query);
        EXPECT_TRUE(sent.allCarry(c.sent));
        query.*c.field = c.ordinary;
        expectSameKeys(sent, query);
    }
}

TEST_F(RequestEncodingTest, PageTextsGoBackAsValues)
{
    std::string domesticPage = kDomesticPage;
    // Replaces the 13 characters of "BEVERLY HILLS" with "A&B=C", which must come back escaped in
    // the first quote's detail link.
    domesticPage.replace(domesticPage.find("BEVERLY HILLS"), 13, "A&B=C");
    const Sent domestic = lookup(m_query, domesticPage);
    const std::vector<RateQuote> quotes = QuoteRecorder::quotes();
    ASSERT_FALSE(quotes.empty());
    EXPECT_NE(std::string(quotes[0].detailLink).find("&DCity=A%26B%3DC&"), std::string::npos)
        << quotes[0].detailLink;
    expectSameKeys(domestic, m_query);

    RateQuery abroad = m_query;
    abroad.toCountry = "United Kingdom";
    std::string internationalPage = kInternationalPage;
    // Replaces the 8 characters of "3-5 Days"; in the second recorded address, + and # must be
    // escaped as %2B and %23.
    internationalPage.replace(internationalPage.find("3-5 Days"), 8, "3+5#Days");
    const Sent international = lookup(abroad, kDomesticPage, internationalPage);
    EXPECT_NE(international.addresses[1].find("&Commit=3%2B5%23Days&"), std::string::npos)
        << international.addresses[1];
    expectSameKeys(international, abroad);
}

} // namespace
