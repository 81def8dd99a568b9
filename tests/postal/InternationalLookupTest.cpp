/*
 * Tests LookupInternational against a rate page built from ServiceRow lines and served as
 * /speed.asp, with a details page served for the follow-up requests. Quotes arrive through
 * QuoteRecorder::callback and are read back from QuoteRecorder, which is reset for each test. The
 * checks cover service names and order, prices, transit times, envelope fit, and how many details
 * pages are requested.
 */
#include "modules/postal/InternationalLookup.h"
#include "modules/runtime/LookupNote.h"
#include "tests/postal/FixtureCalculator.h"
#include "tests/postal/QuoteRecorder.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestParcel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct ServiceRow
{
    std::string heading;
    // Raw markup, so a test can put several cells between the heading and the price.
    std::string timeCells;
    std::string price;
};

// The time pattern lets tags into its eight characters, so a bare "<td>" right after the
// heading's cell would be read as part of the time; the calculator's cells carry attributes.
std::string cell(const std::string& text)
{
    return "<td align=\"center\">" + text + "</td>";
}

std::vector<ServiceRow> standardRows()
{
    // Seven rows in the same order as kAllServices; the tests index both by position.
    return {
        {"Global Express Mail (EMS)", cell("3-5 Days"), "$41.25"},
        {"Global Priority Mail Flat-rate Envelope (large)", cell("4-6 Days"), "$9.00"},
        {"Global Priority Mail Flat-rate Envelope (small)", cell("4-6 Days"), "$5.00"},
        {"Airmail Letter Post", cell("4-7 Days"), "$7.10"},
        {"Airmail Parcel Post", cell("4-10 Days"), "$26.30"},
        {"Economy (Surface) Letter Post", cell("4-6 Weeks"), "$4.80"},
        {"Economy (Surface) Parcel Post", cell("4-8 Weeks"), "$18.90"},
    };
}

std::string pageOf(const std::vector<ServiceRow>& rows)
{
    std::string page = "<html><table>\n";
    for (const ServiceRow& row : rows)
        page += "<tr><td>" + row.heading + "</td>" + row.timeCells + "<td>" + row.price +
                "</td></tr>\n";
    return page + "</table></html>\n";
}

const std::vector<std::string> kAllServices = {
    "Posterna Global Express Mail",    "Posterna Global Priority (9x12)",
    "Posterna Global Priority (6x10)", "Posterna Airmail Letter Post",
    "Posterna Airmail Parcel Post",    "Posterna Surface Letter Post",
    "Posterna Surface Parcel Post",
};

class InternationalLookupTest : public ::testing::Test
{
protected:
    InternationalLookupTest()
    {
        QuoteRecorder::reset();
        // Flat enough for both envelopes: 10 x 6 x 1.5 in.
        m_query = TestParcel().to("United Kingdom").measuring(254, 38, 152);
        // Every service's details request gets this page, so the lookup always has an answer for
        // its follow-up requests.
        m_calculator.serve("/details.asp", "<td>Insured for</td><td>$1.30</td>");
    }

    void lookup(const std::vector<ServiceRow>& rows)
    {
        m_calculator.serve("/speed.asp", pageOf(rows));
        // The fetcher logs into m_calculator, so the rate page request and each details request
        // can be counted afterwards.
        LookupInternational(m_calculator.fetcher(), &m_query, QuoteRecorder::callback);
    }

    std::vector<double> prices() const
    {
        std::vector<double> found;
        for (const RateQuote& quote : QuoteRecorder::quotes())
            found.push_back(quote.shipCost);
        return found;
    }

    SettingsSandbox m_settings;
    FixtureCalculator m_calculator;
    RateQuery m_query;
};

TEST_F(InternationalLookupTest, FullPageGivesSevenQuotesInPageOrder)
{
    lookup(standardRows());
    EXPECT_EQ(QuoteRecorder::serviceNames(), kAllServices);
    EXPECT_EQ(prices(), (std::vector<double>{41.25, 9.00, 5.00, 7.10, 26.30, 4.80, 18.90}));
    ASSERT_EQ(QuoteRecorder::quotes().size(), 7u);
    EXPECT_STREQ(QuoteRecorder::quotes()[0].transitTime, "3-5 Days");
    EXPECT_STREQ(QuoteRecorder::quotes()[4].transitTime, "4-10 Days");
    EXPECT_STREQ(QuoteRecorder::quotes()[6].transitTime, "4-8 Weeks");
    // The rate page is requested first, and its URL is kept as the quote's queryLink, which is
    // checked here on the last quote.
    const char* request = "http://international.posterna.example/speed.asp?Country=United+Kingdom"
                          "&Pounds=2&Ounces=3&cmdSubmit=Continue&Contents=1";
    EXPECT_EQ(m_calculator.requests().front(), request);
    EXPECT_STREQ(QuoteRecorder::quotes()[6].queryLink, request);
    EXPECT_EQ(m_calculator.requestsFor("/details.asp").size(), 7u);
}

struct EnvelopeCase
{
    const char* parcel;
    std::int32_t lengthMm, heightMm, widthMm;
    // Sizes are in millimetres; large and small say whether the 9x12 and 6x10 envelope quotes are
    // expected.
    bool large, small;
};

class EnvelopeFitTest : public InternationalLookupTest,
                        public ::testing::WithParamInterface<EnvelopeCase>
{
};

// A parcel gets an envelope's quote only when its two longest sides fit the envelope's and it
// is no thicker than 2 in; otherwise the note says why, and no detail page is asked for it.
TEST_P(EnvelopeFitTest, OnlyAParcelThatGoesIntoTheEnvelopeGetsItsQuote)
{
    const EnvelopeCase& c = GetParam();
    m_query.length = c.lengthMm;
    m_query.height = c.heightMm;
    m_query.width = c.widthMm;
    LookupNote::begin(nullptr);
    lookup(standardRows());
    const std::vector<std::string> names = QuoteRecorder::serviceNames();
    const auto offered = [&names](const char* service) {
        return std::find(names.begin(), names.end(), service) != names.end();
    };
    EXPECT_EQ(offered("Posterna Global Priority (9x12)"), c.large);
    EXPECT_EQ(offered("Posterna Global Priority (6x10)"), c.small);
    EXPECT_TRUE(offered("Posterna Airmail Parcel Post"));
    // The five services that are not envelopes are always quoted, and each fitting envelope adds
    // one quote and one details request.
    const std::size_t expected = 5u + (c.large ? 1u : 0u) + (c.small ? 1u : 0u);
    EXPECT_EQ(names.size(), expected);
    EXPECT_EQ(m_calculator.requestsFor("/details.asp").size(), expected);
    const std::string note = LookupNote::text();
    // The note mentions a missing envelope whenever either one does not fit.
    EXPECT_EQ(note.find("no Global Priority envelope") != std::string::npos, !(c.large && c.small))
        << note;
}

// Sizes in mm: 406 mm is 16 in, too long for either envelope; 305 by 229 mm is 12 by 9 in at 1 in,
// fitting only the large one; 64 mm is about 2.5 in thick, past the limit, so 10 by 6 sides do not
// help; SidesInAnyOrder puts 254 and 152 mm in width and height and 25 mm in length, and both
// envelopes still fit.
INSTANTIATE_TEST_SUITE_P(
    InternationalLookup, EnvelopeFitTest,
    ::testing::Values(EnvelopeCase{"Box16x12x6", 406, 152, 305, false, false},
                      EnvelopeCase{"Flat12x9x1", 305, 25, 229, true, false},
                      EnvelopeCase{"Flat10x6x2", 254, 51, 152, true, true},
                      EnvelopeCase{"Flat10x6ButThick", 254, 64, 152, false, false},
                      EnvelopeCase{"SidesInAnyOrder", 25, 152, 254, true, true}),
    [](const auto& info) { return std::string(info.param.parcel); });

TEST_F(InternationalLookupTest, MissingLargeEnvelopeHeadingSkipsOnlyThatService)
{
    std::vector<ServiceRow> rows = standardRows();
    // With this heading the row no longer matches the large envelope, so that service is dropped
    // from the quotes.
    rows[1].heading = "Global Priority Mail";
    lookup(rows);
    std::vector<std::string> expected = kAllServices;
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(QuoteRecorder::serviceNames(), expected);
    EXPECT_EQ(prices(), (std::vector<double>{41.25, 5.00, 7.10, 26.30, 4.80, 18.90}));
    // Its extras are still asked for, with the price found where the search stood.
    const std::vector<std::string> details = m_calculator.requestsFor("/details.asp");
    ASSERT_EQ(details.size(), 7u);
    // The second details request still goes out, with an empty Commit and Cost=41.25, the Express
    // row's price, since the search had not moved past it.
    EXPECT_NE(details[1].find("&Method=3&MethodText=&Country=United+Kingdom&methodtext="
                              "&Commit=&Pounds=2&Ounces=3&Cost=41.25&"),
              std::string::npos);
}

TEST_F(InternationalLookupTest, TimeCellWithMoreThanEightCharactersBeforeDaysIsPassedOver)
{
    std::vector<ServiceRow> rows = standardRows();
    // "12 to 20 " is nine characters before Days, one too many, so the time is read from the next
    // cell, where "2 to 20 " is exactly eight.
    rows[3].timeCells = cell("12 to 20 Days") + cell("2 to 20 Days");
    lookup(rows);
    ASSERT_EQ(QuoteRecorder::quotes().size(), 7u);
    EXPECT_STREQ(QuoteRecorder::quotes()[3].transitTime, "2 to 20 Days");
    EXPECT_DOUBLE_EQ(QuoteRecorder::quotes()[3].shipCost, 7.10);
}

TEST_F(InternationalLookupTest, PriceOfAThousandDollarsOrMoreIsReadWhole)
{
    for (const char* price : {"$1240.00", "$1,240.00"}) {
        QuoteRecorder::reset();
        std::vector<ServiceRow> rows = standardRows();
        rows[0].price = price;
        lookup(rows);
        EXPECT_EQ(prices(), (std::vector<double>{1240.00, 9.00, 5.00, 7.10, 26.30, 4.80, 18.90}))
            << price;
    }
}

TEST_F(InternationalLookupTest, CallbacksZeroStopsBeforeAnyFurtherRequest)
{
    // The recorder is reset with 1: after the first quote the lookup must stop before any further
    // details request.
    QuoteRecorder::reset(1);
    lookup(standardRows());
    EXPECT_EQ(QuoteRecorder::quotes().size(), 1u);
    EXPECT_EQ(m_calculator.requests().size(), 2u); // the rate page and Express Mail's details
}

TEST_F(InternationalLookupTest, PageWithoutServicesGivesNoQuote)
{
    m_calculator.serve("/speed.asp", "<html>Country not recognised</html>");
    // Both runs log into the same m_calculator, so the request counts add up: one rate page for
    // each run, plus seven details pages from the first.
    LookupInternational(m_calculator.fetcher(), &m_query, QuoteRecorder::callback);
    m_calculator.serve("/speed.asp", "");
    LookupInternational(m_calculator.fetcher(), &m_query, QuoteRecorder::callback);
    EXPECT_TRUE(QuoteRecorder::quotes().empty());
    // The first page still has each service's extras asked for; the empty one nothing more.
    EXPECT_EQ(m_calculator.requests().size(), 1u + 7u + 1u);
}

} // namespace
