// The built Parcelon.rqm against the carrier simulator over loopback. Expected prices follow the
// simulator's published price rules, worked out by hand next to each case.
#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/parcel/ParcelModuleFixture.h"
#include "tests/support/TestAuthority.h"

#include <string>

namespace {

// Writes an integer option in the Parcelon section of the store held by the fixture's sandbox. The
// module reads it on its next query.
void writeOption(const char* name, std::int32_t value)
{
    SettingsStore::writeInt(QStringLiteral("Parcelon"), QString::fromUtf8(name), value);
}

class ParcelModuleTest : public ParcelModuleFixture
{
protected:
    // The base SetUp loads the module and sets the time-out first. Only then is this test's own
    // simulator checked and named as the rate host.
    void SetUp() override
    {
        ParcelModuleFixture::SetUp();
        ASSERT_TRUE(m_simulator.isRunning());
        m_simulator.pointSettingsHere();
    }

    CarrierSimulator m_simulator;
};

TEST_F(ParcelModuleTest, DomesticParcelGetsEveryOfferedService)
{
    RateQuery query = parcelTo("USA", "90210");
    EXPECT_NE(runQuery(&query), 0); // the session closed
    expectQuotes(quotes(), domesticQuotes());
    EXPECT_EQ(lastNote(), "");
    ASSERT_FALSE(HasFatalFailure());
    // Indexes 0 and 5 are the first and last of the six domestic services. The fatal-failure check
    // above stops the test before indexing a list of the wrong size.
    EXPECT_EQ(quotes()[0].transitTime, "1 Day, 8am");
    EXPECT_EQ(quotes()[5].transitTime, "Day Definite");

    const QStringList log = m_simulator.logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral(" POST /servlet/QCCServlet\t")))
        << log[0].toStdString();
    // The whole form body is compared. The 2 kg weight is posted as weight1=4 in pounds while
    // sizes stay in centimetres. With no options saved, the form carries rate_chart=OTP and
    // container=02.
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(
        "\tbody=iso_language=en&iso_country=US&origcountry=US&origpostal=10001&origincity="
        "&destcountry=US&destpostal=90210&destcity=&residential=NO&packages=1"
        "&rate_chart=OTP&container=02&currencycode=USD&weight_std1=LBS&weight1=4"
        "&length_std1=CM&length1=30&height1=20&width1=15&value1=100"
        "&ratesummarypackages.x=51&ratesummarypackages.y=13")))
        << log[0].toStdString();
}

TEST_F(ParcelModuleTest, OptionsAreReadAfreshForEachLookup)
{
    RateQuery query = parcelTo("USA", "20500");
    query.weight = 681; // 1 lb
    query.length = 275; // 28 x 27 x 1 cm bills 1 lb
    query.height = 274;
    query.width = 5;
    query.declaredValue = 250;
    // The first run, with nothing written, yields seven quotes. Zone 3 adds SonicAir, which zone
    // 10 in the domestic case lacks.
    runQuery(&query);
    ASSERT_EQ(quotes().size(), 7u);

    // Tube 0.75, Customer Counter 0.60, residential 1.75, value 250: 1.00; zone 3.
    writeOption("Package", 3);
    writeOption("Pickup", 5);
    writeOption("Residential", 1);
    // The same query runs again after the writes. Changed prices show that the options are read at
    // each lookup, not once at load.
    runQuery(&query);
    // Worked SonicAir price: 150 + 10 + 4.10, where 4.10 is 0.75 + 0.60 + 1.75 + 1.00, the four
    // add-ons named above.
    expectQuotes(quotes(), {
                               {"Parcelon SonicAir BestFlight", 164.10}, // 150 + 10 + 4.10
                               {"Parcelon Next Day Air Early AM", 61.60},
                               {"Parcelon Next Day Air", 30.10},
                               {"Parcelon Next Day Air Saver", 26.85},
                               {"Parcelon 2nd Day Air", 16.10},
                               {"Parcelon 3 Day Select", 13.35},
                               {"Parcelon Ground", 10.50},
                           });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(quotes()[0].transitTime, "Same Day");
}

TEST_F(ParcelModuleTest, InternationalParcelFromCanadaCarriesTheSameLinksOnEveryQuote)
{
    RateQuery query = parcelTo("United Kingdom", "SW1A 1AA");
    // Lower-case "canada" still matches because the lookups ignore case. The origin then puts
    // currencycode=CAD in the form.
    query.fromCountry = "canada";
    query.fromPostCode = "K1A 0B1";
    query.declaredValue = 49.99;
    // Each expected price is the sum beside it plus 2.60 + 0.08 = 2.68. For example, 95 + 4 x 9 =
    // 131, plus 2.68, gives 133.68.
    runQuery(&query);
    // Band (C 3 + G 7 + 1 + 9) mod 4 = 0; 5 lb billed; One Time Pickup 2.60 and CAD 0.08.
    expectQuotes(quotes(), {
                               {"Parcelon Worldwide Express Plus", 133.68}, // 95 + 4 x 9
                               {"Parcelon Worldwide Express", 94.68},       // 60 + 4 x 8
                               {"Parcelon Worldwide Expedited", 71.68},     // 45 + 4 x 6
                               {"Parcelon Standard", 30.68},                // 18 + 4 x 2.50
                           });
    // The expected link is the form body sent as a GET query after the servlet path, with spaces
    // in post codes written as "+". Both links must equal it on every quote.
    const std::string link = "http://" + m_simulator.hostAndPort().toStdString() +
                             "/servlet/QCCServlet?iso_language=en&iso_country=US&origcountry=CA"
                             "&origpostal=K1A+0B1&origincity=&destcountry=GB&destpostal=SW1A+1AA"
                             "&destcity=&residential=NO&packages=1&rate_chart=OTP&container=02"
                             "&currencycode=CAD&weight_std1=LBS&weight1=4&length_std1=CM"
                             "&length1=30&height1=20&width1=15&value1=49.99"
                             "&ratesummarypackages.x=51&ratesummarypackages.y=13";
    for (const ReportedQuote& quote : quotes()) {
        EXPECT_EQ(quote.detailLink, link);
        EXPECT_EQ(quote.queryLink, link);
    }
}

// 100 lb to the UK (band 2) costs more than a thousand with the fastest service: a simulator
// that writes "1,012.60" gives the same quotes as one that writes "1012.60".
TEST_F(ParcelModuleTest, PricesOfAThousandAndMoreReadWholeWithOrWithoutSeparators)
{
    // Traced: 95 + 99 x 9 + 2 x 12 + 2.60 = 95 + 891 + 24 + 2.60 = 1012.60, the first price with
    // four digits before the point.
    const ExpectedQuotes expected = {
        {"Parcelon Worldwide Express Plus", 1012.60}, // 95 + 99 x 9 + 2 x 12 + 2.60
        {"Parcelon Worldwide Express", 874.60},       // 60 + 99 x 8 + 2 x 10 + 2.60
        {"Parcelon Worldwide Expedited", 657.60},     // 45 + 99 x 6 + 2 x 8 + 2.60
    };
    CarrierSimulator separating({QStringLiteral("--thousands-separators"), QStringLiteral("on")});
    ASSERT_TRUE(separating.isRunning());
    // Each simulator gets the same query in turn. Pointing the settings at it is what sends the
    // query there, and runQuery clears the collected quotes each time.
    for (CarrierSimulator* simulator : {&m_simulator, &separating}) {
        simulator->pointSettingsHere();
        RateQuery query = parcelTo("United Kingdom", "SW1A 1AA");
        query.weight = 45456; // 100 lb
        runQuery(&query);
        expectQuotes(quotes(), expected);
        EXPECT_EQ(lastNote(), "");
    }
}

// The form carries the post code as typed; the link carries what no address may hold
// percent-encoded, so the program can still open it.
TEST_F(ParcelModuleTest, OddPostalCodeGivesALinkThatIsAWebAddress)
{
    // The post code holds a double quote, a space, angle brackets, a tab and two non-ASCII bytes.
    // Each must be percent-encoded, or written as "+" in the case of the space.
    RateQuery query = parcelTo("USA", "9\"0 <2>\t1\xc3\xa5");
    runQuery(&query);
    ASSERT_FALSE(quotes().empty());
    const std::string link = quotes()[0].detailLink;
    EXPECT_NE(link.find("&destpostal=9%220+%3C2%3E%091%C3%A5&destcity="), std::string::npos)
        << link;
    // None of the raw characters may survive. The check includes 0xC3, the first raw byte of the
    // non-ASCII pair, and 0x80, a further high byte.
    EXPECT_EQ(link.find_first_of(" \"<>\t\x80\xc3"), std::string::npos) << link;
}

TEST_F(ParcelModuleTest, LongPostalCodeIsPostedWholeWhileTheLinksAreCut)
{
    // Cutting the form would drop the weight and the sizes that follow the postal codes.
    const std::string postCode = "9" + std::string(600, '0');
    RateQuery query = parcelTo("USA", postCode.c_str());
    runQuery(&query);
    expectQuotes(quotes(), domesticQuotes());
    ASSERT_FALSE(HasFatalFailure());
    // The post code has 601 characters. The links stop at 511, while the logged form body below
    // still holds every character.
    EXPECT_EQ(quotes()[0].detailLink.size(), 511u);
    EXPECT_EQ(quotes()[0].queryLink.size(), 511u);

    const QStringList log = m_simulator.logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QString::fromStdString("&destpostal=" + postCode + "&destcity=")));
}

TEST_F(ParcelModuleTest, CallbackStopEndsTheLookup)
{
    RateQuery query = parcelTo("USA", "90210");
    // With stopAfter 2 the callback returns 0 on the second quote. query.quote still holds that
    // second service afterwards, so no later quote was reported.
    runQuery(&query, 2);
    EXPECT_EQ(quotes().size(), 2u);
    EXPECT_STREQ(query.quote.serviceName, "Parcelon Next Day Air");
    EXPECT_EQ(lastNote(), "") << "a stop asked for is nothing gone wrong";
}

TEST_F(ParcelModuleTest, EachLookupStartsAFreshNote)
{
    // An unserved route leaves a note. The served query after it must clear that note rather than
    // keep the earlier text.
    RateQuery unserved = parcelTo("Atlantis", "90210");
    runQuery(&unserved);
    EXPECT_EQ(lastNote(), "the carrier does not serve this route");
    RateQuery served = parcelTo("USA", "90210");
    runQuery(&served);
    EXPECT_EQ(quotes().size(), domesticQuotes().size());
    EXPECT_EQ(lastNote(), "");
}

struct UnservedCase
{
    const char* fromCountry;
    const char* toCountry;
    // What runQuery returns when the check fails. Per the cases, this is -1 when the destination
    // is not found, and otherwise the destination's table position.
    std::int32_t expectedResult;
};

class ParcelUnservedTest : public ParcelModuleTest, public testing::WithParamInterface<UnservedCase>
{
};

TEST_P(ParcelUnservedTest, SendsNothingAndReportsWhichCountryFailed)
{
    RateQuery query = parcelTo(GetParam().toCountry, "90210");
    query.fromCountry = GetParam().fromCountry;
    EXPECT_EQ(runQuery(&query), GetParam().expectedResult);
    EXPECT_TRUE(quotes().empty());
    // An empty log shows that the check ends the query before any request is sent.
    EXPECT_TRUE(m_simulator.logLines().isEmpty());
    EXPECT_EQ(lastNote(), "the carrier does not serve this route");
}

// "Great Britain" is only an origin name, so as a destination it gives -1. "USA " with a trailing
// space is no origin, yet Albania's position 0 is still returned.
INSTANTIATE_TEST_SUITE_P(
    Countries, ParcelUnservedTest,
    testing::Values(UnservedCase{"USA", "Great Britain", -1}, // an origin name only
                    UnservedCase{"Japan", "Atlantis", -1},
                    UnservedCase{"Japan", "USA", 217}, // only the origin missing
                    UnservedCase{"", "Canada", 34}, UnservedCase{"USA ", "Albania", 0}));

class ParcelOverTlsTest : public ParcelModuleFixture, public ::testing::WithParamInterface<bool>
{
};

// The rate host named with https, or still named plainly while the carrier has moved to https
// and answers the old address with a redirect that keeps the posted form (308).
TEST_P(ParcelOverTlsTest, QuotesComeFromTheServerOverTls)
{
    // When true, the named host is the plain simulator that answers with a 308 redirect to the TLS
    // one. When false, the TLS simulator is named directly.
    const bool throughRedirect = GetParam();
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    CarrierSimulator secure(authority.serverArguments());
    ASSERT_TRUE(secure.isRunning());
    CarrierSimulator moved({QStringLiteral("--redirect-to"), secure.address(),
                            QStringLiteral("--redirect-status"), QStringLiteral("308")});
    ASSERT_TRUE(moved.isRunning());
    const CarrierSimulator& named = throughRedirect ? moved : secure;
    named.pointSettingsHere();
    authority.trust();
    RateQuery query = parcelTo("USA", "90210");

    runQuery(&query);

    expectQuotes(quotes(), domesticQuotes());
    EXPECT_EQ(lastNote(), "");
    ASSERT_FALSE(HasFatalFailure());
    // The links keep the address the module built.
    EXPECT_EQ(
        quotes()[0].queryLink.rfind(named.address().toStdString() + "/servlet/QCCServlet?", 0), 0u)
        << quotes()[0].queryLink;
    const QStringList log = secure.logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral(" POST /servlet/QCCServlet\t")));
    EXPECT_TRUE(log[0].contains(QStringLiteral("\tbody=iso_language=en&")));
    // The moved simulator logs a request only when it was named. The secure one logs exactly one
    // POST with the body either way, so the redirect resent the form.
    EXPECT_EQ(moved.logLines().size(), throughRedirect ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, ParcelOverTlsTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "PlainHostRedirected" : "HttpsHost");
});

} // namespace
