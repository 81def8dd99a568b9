/*
 * Tests walkParcelPage by wrapping made-up page text in a WebPage and copying each quote the
 * walker hands to the callback into a Reported record. The callback returns 1 to keep the walk
 * going and 0 to stop it once stopAfter quotes have been seen. The cases check how service
 * headings map to names and transit times, how prices are read, and that headings without a price
 * are skipped. They also check order on the page, stopping early, the two link fields, and pages
 * that give nothing.
 */
#include "modules/parcel/ParcelPageWalk.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds the quote's fields as they stood when reported, so later reports cannot change an earlier
// record.
struct Reported
{
    std::string service;
    std::string transitTime;
    double shipCost;
    std::string detailLink;
    std::string queryLink;
    std::string extras;
};

// Passed as the link argument; the tests expect both detailLink and queryLink to equal it.
const std::string kLink = "http://rates.example/servlet/QCCServlet?a=1";

// Walks page and returns the quotes reported; stopAfter quotes, the receiver asks to stop.
std::vector<Reported> walk(const std::string& text, RateQuery* query, int stopAfter = -1)
{
    std::vector<Reported> reported;
    WebPage page(text);
    walkParcelPage(
        page, query,
        [&](RateQuery* q) -> std::int32_t {
            const RateQuote& quote = q->quote;
            reported.push_back({quote.serviceName, quote.transitTime, quote.shipCost,
                                quote.detailLink, quote.queryLink, quote.extrasText});
            // With the default stopAfter of -1 the size never matches, so every report returns 1
            // and the walk runs to the end.
            return static_cast<int>(reported.size()) == stopAfter ? 0 : 1;
        },
        kLink);
    return reported;
}

std::vector<Reported> walk(const std::string& text)
{
    RateQuery query;
    return walk(text, &query);
}

// For example, row("Parcelon Ground", "12.00") gives "<tr><td class=svc>Parcelon
// Ground</td><td>$12.00</td></tr>\n".
std::string row(const std::string& heading, const std::string& price)
{
    return "<tr><td class=svc>" + heading + "</td><td>$" + price + "</td></tr>\n";
}

TEST(ParcelPageWalk, ThreeNextDayAirHeadingsGiveThreeQuotesInOrder)
{
    const auto quotes =
        walk(row("Parcelon Next Day Air Early AM", "45.10") +
             row("Parcelon Next Day Air", "30.25") + row("Parcelon Next Day Air Saver", "27.80"));
    ASSERT_EQ(quotes.size(), 3u);
    EXPECT_EQ(quotes[0].service, "Parcelon Next Day Air Early AM");
    EXPECT_EQ(quotes[0].transitTime, "1 Day, 8am");
    EXPECT_DOUBLE_EQ(quotes[0].shipCost, 45.10);
    EXPECT_EQ(quotes[1].service, "Parcelon Next Day Air");
    EXPECT_EQ(quotes[1].transitTime, "1 Day, 10:30am");
    EXPECT_DOUBLE_EQ(quotes[1].shipCost, 30.25);
    EXPECT_EQ(quotes[2].service, "Parcelon Next Day Air Saver");
    EXPECT_EQ(quotes[2].transitTime, "1 Day");
    EXPECT_DOUBLE_EQ(quotes[2].shipCost, 27.80);
}

// A Saver row with no plain Next Day Air row is reported under the plain name, with the Saver
// price.
TEST(ParcelPageWalk, SaverHeadingWithoutThePlainOneCountsAsThePlainService)
{
    const auto quotes =
        walk(row("Parcelon Next Day Air Saver", "27.80") + row("Parcelon Ground", "12.00"));
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].service, "Parcelon Next Day Air");
    EXPECT_DOUBLE_EQ(quotes[0].shipCost, 27.80);
    EXPECT_EQ(quotes[1].service, "Parcelon Ground");
}

// A price of a thousand or more may carry thousands separators; it reads whole, as one without
// them does.
TEST(ParcelPageWalk, ThousandsSeparatorsReadAsTheWholePrice)
{
    // The cases include a price with two separators, and prices at and just below a thousand
    // written without separators.
    const struct
    {
        const char* price;
        double shipCost;
    } cases[] = {
        {"1,234.56", 1234.56}, {"1,086.60", 1086.60}, {"12,345,678.90", 12345678.90},
        {"1234.56", 1234.56},  {"999.99", 999.99},
    };
    for (const auto& c : cases) {
        const auto quotes = walk(row("Parcelon Worldwide Express Plus", c.price));
        ASSERT_EQ(quotes.size(), 1u) << c.price;
        EXPECT_EQ(quotes[0].transitTime, "1-2 Days, Early AM");
        EXPECT_DOUBLE_EQ(quotes[0].shipCost, c.shipCost) << c.price;
    }
}

// The note stands where a "$" price would be, so that heading yields no quote and the rows after
// it are still read.
TEST(ParcelPageWalk, HeadingWithANoteAndNoPriceIsSkipped)
{
    const auto quotes =
        walk("<tr><td>Parcelon 2nd Day Air</td><td>Not offered for this "
             "destination</td></tr>\n" +
             row("Parcelon 3 Day Select", "15.40") + row("Parcelon Standard", "9.95"));
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].service, "Parcelon 3 Day Select");
    EXPECT_DOUBLE_EQ(quotes[0].shipCost, 15.40);
    EXPECT_EQ(quotes[1].service, "Parcelon Standard");
    EXPECT_EQ(quotes[1].transitTime, "Day Definite");
}

// Ground's priced row comes first on the page, yet only 2nd Day Air is expected. A heading lying
// before a price already taken for another service is not matched.
TEST(ParcelPageWalk, HeadingBeforeAnEarlierServicesPriceIsNotFound)
{
    const auto quotes =
        walk(row("Parcelon Ground", "12.00") + row("Parcelon 2nd Day Air", "20.00"));
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_EQ(quotes[0].service, "Parcelon 2nd Day Air");
}

TEST(ParcelPageWalk, StoppingAtTheFirstQuoteSearchesNoFurther)
{
    RateQuery query;
    const auto quotes =
        walk(row("Parcelon Next Day Air", "30.25") + row("Parcelon Ground", "12.00"), &query, 1);
    ASSERT_EQ(quotes.size(), 1u);
    // The query still holds the first quote afterwards, which shows that no later service was
    // written into it.
    EXPECT_STREQ(query.quote.serviceName, "Parcelon Next Day Air");
    EXPECT_DOUBLE_EQ(query.quote.shipCost, 30.25);
}

TEST(ParcelPageWalk, LinksAreSetWhenSonicAirHasNoPrice)
{
    RateQuery query;
    // This stale text is expected to be cleared to "" in every reported quote.
    SetQuoteText(query.quote.extrasText, "left from before");
    const auto quotes =
        walk("<p>Parcelon SonicAir: call for a quote</p>\n" + row("Parcelon 2nd Day Air", "20.00") +
                 row("Parcelon Ground", "12.00"),
             &query);
    ASSERT_EQ(quotes.size(), 2u);
    for (const Reported& quote : quotes) {
        EXPECT_EQ(quote.detailLink, kLink);
        EXPECT_EQ(quote.queryLink, kLink);
        EXPECT_EQ(quote.extras, "");
    }
}

TEST(ParcelPageWalk, LongLinkIsCutToTheField)
{
    RateQuery query;
    WebPage page(row("Parcelon Ground", "12.00"));
    // The link is over 600 characters long, and both link fields are expected to keep only the
    // first 511.
    const std::string link = kLink + std::string(600, 'x');
    walkParcelPage(
        page, &query, [](RateQuery*) { return 1; }, link);
    EXPECT_EQ(std::string(query.quote.detailLink), link.substr(0, 511));
    EXPECT_EQ(std::string(query.quote.queryLink), link.substr(0, 511));
}

TEST(ParcelPageWalk, PagesWithoutPricesReportNothing)
{
    // These pages have no text, no prices at all, headings with numbers but no "$" cells, and a
    // zero amount. Each one must report nothing.
    const char* const pages[] = {
        "",
        "<html><body>Service temporarily unavailable</body></html>",
        "Parcelon Parcelon Ground Parcelon Standard 12.5 Parcelon",
        "Parcelon Ground 0.00",
    };
    for (const char* page : pages)
        EXPECT_TRUE(walk(page).empty()) << page;
}

} // namespace
