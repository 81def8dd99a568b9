// Posterna.rqm as the program runs it: loaded by the host, asking the carrier simulator.
#include "carriers/launcher/CarrierSimulator.h"
#include "query/LoadedModule.h"
#include "query/ModuleHost.h"
#include "settings/SettingsStore.h"
#include "tests/postal/PosternaRunParcels.h"
#include "tests/postal/QuoteRecorder.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestAuthority.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include <memory>

namespace {

template <typename Field> std::vector<Field> collect(Field (*read)(const RateQuote&))
{
    std::vector<Field> values;
    for (const RateQuote& quote : QuoteRecorder::quotes())
        values.push_back(read(quote));
    return values;
}

std::vector<double> prices()
{
    return collect<double>([](const RateQuote& quote) { return quote.shipCost; });
}

std::vector<double> insurance()
{
    return collect<double>([](const RateQuote& quote) { return quote.insuranceCost; });
}

std::vector<std::string> times()
{
    return collect<std::string>(
        [](const RateQuote& quote) { return std::string(quote.transitTime); });
}

int requestsFor(const CarrierSimulator& simulator, const QString& path)
{
    int count = 0;
    for (const QString& line : simulator.logLines())
        count += line.contains(path) ? 1 : 0;
    return count;
}

QString modulePath()
{
    return QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("Posterna.rqm"));
}

// Loads the delivered module and runs one query through it, as a query worker does.
ModuleOutcome run(RateQuery& query)
{
    QString error;
    auto module = LoadedModule::load(modulePath(), &error);
    if (!module) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    return ModuleHost::runModule(std::move(module), &query, QuoteRecorder::callback);
}

// run(), and the module's note on that lookup as the host kept it.
std::string runForNote(RateQuery& query)
{
    return run(query).note.toStdString();
}

// note with "HOST" in place of where the simulator listens.
std::string withHost(std::string note, const CarrierSimulator& simulator)
{
    const std::size_t at = note.find("HOST");
    if (at != std::string::npos)
        note.replace(at, 4, simulator.hostAndPort().toStdString());
    return note;
}

class PostalEndToEndTest : public ::testing::Test
{
protected:
    PostalEndToEndTest() { QuoteRecorder::reset(); }

    SettingsSandbox m_settings;
};

TEST_F(PostalEndToEndTest, DomesticParcelGetsEveryServiceQuoted)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    writeOption("Special", 2);
    writeOption("Confirm", 1);
    writeOption("Return", 1);
    RateQuery query = domesticParcel();
    EXPECT_EQ(runForNote(query), "");
    EXPECT_EQ(QuoteRecorder::serviceNames(),
              (std::vector<std::string>{"Posterna Express Mail", "Posterna Priority Mail",
                                        "Posterna First Class Mail", "Posterna Parcel Post",
                                        "Posterna Bound Printed Matter", "Posterna Media Mail"}));
    EXPECT_EQ(prices(), (std::vector<double>{19.65, 7.05, 2.90, 5.50, 2.30, 1.42}));
    EXPECT_EQ(times(), (std::vector<std::string>{"1-2 Days", "2-3 Days", "3-4 Days", "7-9 Days",
                                                 "4-9 Days", "4-9 Days"}));
    // Express Mail insures its first 100 dollars itself.
    EXPECT_EQ(insurance(), (std::vector<double>{2.00, 4.20, 4.20, 4.20, 4.20, 4.20}));
    for (const RateQuote& quote : QuoteRecorder::quotes()) {
        EXPECT_STREQ(quote.extrasText, "Ins,DelConf,RtnRec");
        EXPECT_NEAR(quote.extrasCost, 3.95, 1e-9);
        EXPECT_NE(std::string(quote.detailLink)
                      .find("&OCity=New+York&OState=NY&DCity=San+Francisco&DState=CA"),
                  std::string::npos);
    }
    EXPECT_EQ(requestsFor(simulator, QStringLiteral("/receipt.asp")), 6);
}

// Changes the options when the first quote comes in, then records as usual.
std::int32_t recordAndChangeOptions(RateQuery* query)
{
    if (QuoteRecorder::quotes().empty()) {
        writeOption("Confirm", 1);
        writeOption("Return", 1);
    }
    return QuoteRecorder::callback(query);
}

// The options are read once when a lookup begins: a change made while it runs reaches the next
// lookup, never the receipt pages still to come in the running one.
TEST_F(PostalEndToEndTest, OptionsChangedDuringALookupReachOnlyTheNextOne)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    RateQuery query = domesticParcel();
    QString error;
    auto module = LoadedModule::load(modulePath(), &error);
    ASSERT_TRUE(module) << error.toStdString();
    ModuleHost::runModule(std::move(module), &query, recordAndChangeOptions);
    ASSERT_EQ(QuoteRecorder::quotes().size(), 6u);
    for (const RateQuote& quote : QuoteRecorder::quotes())
        EXPECT_STREQ(quote.extrasText, "");

    QuoteRecorder::reset();
    RateQuery again = domesticParcel();
    run(again);
    ASSERT_EQ(QuoteRecorder::quotes().size(), 6u);
    for (const RateQuote& quote : QuoteRecorder::quotes())
        EXPECT_STREQ(quote.extrasText, ",DelConf,RtnRec");
}

// A calculator moved to https answers its old address with a redirect, for the follow-up pages
// as well; the quotes' links keep the address the module built, and a browser follows it too.
TEST_F(PostalEndToEndTest, CalculatorMovedToTlsIsQuotedThroughItsRedirect)
{
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    CarrierSimulator secure(authority.serverArguments());
    ASSERT_TRUE(secure.isRunning());
    CarrierSimulator moved({QStringLiteral("--redirect-to"), secure.address()});
    ASSERT_TRUE(moved.isRunning());
    moved.pointSettingsHere();
    authority.trust();
    writeOption("Special", 2);
    writeOption("Confirm", 1);
    writeOption("Return", 1);
    RateQuery query = domesticParcel();

    EXPECT_EQ(runForNote(query), "");

    EXPECT_EQ(prices(), (std::vector<double>{19.65, 7.05, 2.90, 5.50, 2.30, 1.42}));
    EXPECT_EQ(insurance(), (std::vector<double>{2.00, 4.20, 4.20, 4.20, 4.20, 4.20}));
    const std::string oldAddress = "http://" + moved.hostAndPort().toStdString() + "/";
    for (const RateQuote& quote : QuoteRecorder::quotes())
        EXPECT_EQ(std::string(quote.detailLink).rfind(oldAddress, 0), 0u) << quote.detailLink;
    for (const CarrierSimulator* simulator : {&moved, &secure}) {
        EXPECT_EQ(requestsFor(*simulator, QStringLiteral("/speed.asp")), 1);
        EXPECT_EQ(requestsFor(*simulator, QStringLiteral("/receipt.asp")), 6);
    }
}

TEST_F(PostalEndToEndTest, InternationalParcelGetsEveryServiceQuoted)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    writeOption("Return", 1);
    writeOption("COM", 1);
    RateQuery query = internationalParcel();
    EXPECT_EQ(runForNote(query), "");
    EXPECT_EQ(
        QuoteRecorder::serviceNames(),
        (std::vector<std::string>{"Posterna Global Express Mail", "Posterna Global Priority (9x12)",
                                  "Posterna Global Priority (6x10)", "Posterna Airmail Letter Post",
                                  "Posterna Airmail Parcel Post", "Posterna Surface Letter Post",
                                  "Posterna Surface Parcel Post"}));
    EXPECT_EQ(prices(), (std::vector<double>{33.00, 11.00, 6.00, 29.90, 25.00, 16.10, 17.70}));
    EXPECT_EQ(times(), (std::vector<std::string>{"2-4 Days", "4-6 Days", "4-6 Days", "4-7 Days",
                                                 "4-7 Days", "4-6 Weeks", "4-6 Weeks"}));
    EXPECT_EQ(insurance(), (std::vector<double>{46.00, 0.0, 0.0, 1.90, 31.60, 1.90, 31.60}));
    for (const RateQuote& quote : QuoteRecorder::quotes()) {
        EXPECT_STREQ(quote.extrasText, ",RtnRec,");
        EXPECT_NEAR(quote.extrasCost, 2.65, 1e-9);
    }
    EXPECT_EQ(requestsFor(simulator, QStringLiteral("/details.asp")), 7);
}

TEST_F(PostalEndToEndTest, OriginOutsideUsaAsksNothing)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    RateQuery query = domesticParcel();
    query.fromCountry = "Canada";
    EXPECT_NE(run(query).result, 0);
    EXPECT_TRUE(QuoteRecorder::quotes().empty());
    EXPECT_TRUE(simulator.logLines().isEmpty());
    EXPECT_EQ(runForNote(query), "the carrier does not serve this route");
}

// One connection: the follow-up pages go one after another, so none is asked for after the
// cancel. (With more, those under way end at once: see PostalSideBySideTest.)
TEST_F(PostalEndToEndTest, CancelAfterTheFirstQuoteSendsNoFurtherRequest)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    writeOption("Connections", 1);
    for (RateQuery query : {domesticParcel(), internationalParcel()}) {
        QuoteRecorder::reset(1);
        const int before = simulator.logLines().size();
        run(query);
        EXPECT_EQ(QuoteRecorder::quotes().size(), 1u) << query.toCountry;
        // The rate page and the first service's follow-up page, nothing after the cancel.
        EXPECT_EQ(simulator.logLines().size() - before, 2) << query.toCountry;
    }
}

TEST_F(PostalEndToEndTest, TypedTextsReachTheCalculatorsAsTheyWereTyped)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    writeOption("Special", 2);
    RateQuery query = domesticParcel();
    run(query);
    const std::vector<double> expectedPrices = prices();
    const std::vector<double> expectedInsurance = insurance();
    ASSERT_FALSE(expectedPrices.empty());

    // Each would add a special service or raise the insured value if it were sent as fields.
    for (const char* zip : {"90210&service=7", "90210&DV=5000&service=1"}) {
        SCOPED_TRACE(zip);
        QuoteRecorder::reset();
        const int before = simulator.logLines().size();
        query = domesticParcel();
        query.toPostCode = zip;
        run(query);
        EXPECT_EQ(prices(), expectedPrices);
        EXPECT_EQ(insurance(), expectedInsurance);
        // The request line only: the server's parser decodes the Referer header it logs.
        for (const QString& line : simulator.logLines().mid(before)) {
            const QString target = line.section(QLatin1Char('\t'), 0, 0);
            EXPECT_EQ(target.count(QStringLiteral("service=")),
                      target.contains(QStringLiteral("/receipt.asp")) ? 1 : 0)
                << target.toStdString();
        }
    }

    QuoteRecorder::reset();
    query = internationalParcel();
    query.toCountry = "Trinidad & Tobago";
    run(query);
    EXPECT_EQ(QuoteRecorder::quotes().size(), 7u);
    EXPECT_TRUE(
        simulator.logLines().last().contains(QStringLiteral("Country=Trinidad+%26+Tobago&")));
}

struct FaultCase
{
    const char* mode;
    // Quotes expected from the domestic and the international parcel; -1: whatever survives.
    int domesticQuotes;
    int internationalQuotes;
    // What the note on either lookup says, or holds when the quotes may vary.
    const char* note;
};

// A table of runs, each with settings of its own and an empty quote record.
template <typename Case> class RecordedRunTest : public ::testing::TestWithParam<Case>
{
protected:
    RecordedRunTest() { QuoteRecorder::reset(); }

    SettingsSandbox m_settings;
};

using PostalFaultTest = RecordedRunTest<FaultCase>;

TEST_P(PostalFaultTest, FaultyCalculatorEndsTheQueryWithoutCrashOrHang)
{
    const FaultCase& fault = GetParam();
    CarrierSimulator simulator({QStringLiteral("--fault"), QString::fromUtf8(fault.mode)});
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 1);
    const std::pair<RateQuery, int> runs[] = {{domesticParcel(), fault.domesticQuotes},
                                              {internationalParcel(), fault.internationalQuotes}};
    const std::string expectedNote = withHost(fault.note, simulator);
    for (auto [query, expectedQuotes] : runs) {
        QuoteRecorder::reset();
        QElapsedTimer clock;
        clock.start();
        const std::string note = runForNote(query);
        // Not a speed goal: a stalled calculator must cost one time-out, not one per page.
        EXPECT_LT(clock.elapsed(), 10000) << fault.mode << " " << query.toCountry;
        if (expectedQuotes >= 0) {
            EXPECT_EQ(QuoteRecorder::quotes().size(), static_cast<std::size_t>(expectedQuotes))
                << fault.mode << " " << query.toCountry;
            EXPECT_EQ(note, expectedNote) << query.toCountry;
        } else {
            EXPECT_NE(note.find(expectedNote), std::string::npos) << note;
        }
        for (const RateQuote& quote : QuoteRecorder::quotes())
            EXPECT_GT(quote.shipCost, 0.0) << fault.mode;
    }
}

// The huge answer begins with the real page, which fits in what is kept of it.
INSTANTIATE_TEST_SUITE_P(
    Faults, PostalFaultTest,
    ::testing::Values(FaultCase{"empty", 0, 0, "empty page from HOST"},
                      FaultCase{"status500", 0, 0, "HTTP status 500 from HOST"},
                      FaultCase{"reset", -1, -1, "the connection to HOST broke off"},
                      FaultCase{"stall", 0, 0, "timed out after 1 s waiting for HOST"},
                      FaultCase{"huge", 6, 7, ""},
                      FaultCase{"garbage", 0, 0, "no rates on the page from HOST"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.mode); });

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// A simulator that misbehaves on path alone, with the module pointed at it and a time-out of
// one second.
std::unique_ptr<CarrierSimulator> faultyOn(const char* mode, const char* path)
{
    auto simulator = std::make_unique<CarrierSimulator>(
        QStringList{QStringLiteral("--fault"), QString::fromUtf8(mode),
                    QStringLiteral("--fault-path"), QString::fromUtf8(path)});
    simulator->pointSettingsHere();
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 1);
    return simulator;
}

struct FollowUpCase
{
    const char* name;
    bool international;
    const char* mode;
    const char* reason; // of the first service whose follow-up page failed
};

// Faults on the follow-up pages alone: the rate page is whole, so every service is quoted, but
// a quote whose insurance page failed must not pass for complete.
using PostalFollowUpFaultTest = RecordedRunTest<FollowUpCase>;

TEST_P(PostalFollowUpFaultTest, EveryServiceIsQuotedAndTheNoteNamesThoseWithoutInsurance)
{
    const FollowUpCase& fault = GetParam();
    const auto simulator =
        faultyOn(fault.mode, fault.international ? "/details.asp" : "/receipt.asp");
    ASSERT_TRUE(simulator->isRunning());
    RateQuery query = fault.international ? internationalParcel() : domesticParcel();

    const std::string note = runForNote(query);

    EXPECT_EQ(QuoteRecorder::quotes().size(), fault.international ? 7u : 6u);
    for (const RateQuote& quote : QuoteRecorder::quotes())
        EXPECT_EQ(quote.insuranceCost, 0.0) << quote.serviceName;
    EXPECT_EQ(note, "insurance unknown for " + joined(QuoteRecorder::serviceNames()) + ": " +
                        withHost(fault.reason, *simulator));
}

INSTANTIATE_TEST_SUITE_P(Faults, PostalFollowUpFaultTest,
                         ::testing::Values(FollowUpCase{"DomesticStatus500", false, "status500",
                                                        "HTTP status 500 from HOST"},
                                           FollowUpCase{"DomesticEmpty", false, "empty",
                                                        "empty page from HOST"},
                                           FollowUpCase{"InternationalStatus500", true, "status500",
                                                        "HTTP status 500 from HOST"}),
                         [](const ::testing::TestParamInfo<FollowUpCase>& info) {
                             return std::string(info.param.name);
                         });

// A page that came whole but holds no answer leaves the insurance unknown as well.
TEST_F(PostalEndToEndTest, DetailPageWithoutAnAnswerLeavesTheInsuranceUnknown)
{
    const auto simulator = faultyOn("garbage", "/details.asp");
    ASSERT_TRUE(simulator->isRunning());
    RateQuery query = internationalParcel();

    const std::string note = runForNote(query);

    EXPECT_EQ(prices(), (std::vector<double>{33.00, 11.00, 6.00, 29.90, 25.00, 16.10, 17.70}));
    EXPECT_EQ(insurance(), std::vector<double>(7, 0.0));
    EXPECT_EQ(note, "insurance unknown for " + joined(QuoteRecorder::serviceNames()) +
                        ": its page gave no amount");
}

struct StallCase
{
    const char* name;
    int connections;
    int detailRequests;
    qint64 leastMs;
};

class StalledFollowUpPages : public PostalEndToEndTest,
                             public ::testing::WithParamInterface<StallCase>
{
};

// Every detail page stalls: each ends after one time-out, and the whole lookup at its limit of
// four, however many pages are left. One after another, four detail pages are asked for before
// the limit; side by side, all seven are, and they end after one time-out or two.
TEST_P(StalledFollowUpPages, EndAtTheLookupsLimit)
{
    const StallCase& c = GetParam();
    const auto simulator = faultyOn("stall", "/details.asp");
    ASSERT_TRUE(simulator->isRunning());
    writeOption("Connections", c.connections);
    RateQuery query = internationalParcel();

    QElapsedTimer clock;
    clock.start();
    const std::string note = runForNote(query);
    const qint64 elapsedMs = clock.elapsed();

    EXPECT_GE(elapsedMs, c.leastMs);
    // Not a speed goal: seven stalled pages used to take more than a time-out each.
    EXPECT_LT(elapsedMs, 4800);
    EXPECT_EQ(requestsFor(*simulator, QStringLiteral("/details.asp")), c.detailRequests);
    EXPECT_EQ(QuoteRecorder::quotes().size(), 7u);
    EXPECT_EQ(note, "insurance unknown for " + joined(QuoteRecorder::serviceNames()) +
                        ": timed out after 1 s waiting for " +
                        simulator->hostAndPort().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Connections, StalledFollowUpPages,
                         ::testing::Values(StallCase{"OneAfterAnother", 1, 4, 4000},
                                           StallCase{"SideBySide", 6, 7, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A host setting with a line break in it asks nothing; the note names the setting at fault.
TEST_F(PostalEndToEndTest, HostSettingThatIsNoHostIsNamed)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    const QString broken = simulator.hostAndPort() + QStringLiteral("\r\nX-Injected: yes");
    const struct
    {
        const char* setting;
        RateQuery query;
    } cases[] = {{"DomesticHost", domesticParcel()}, {"InternationalHost", internationalParcel()}};
    for (const auto& c : cases) {
        simulator.pointSettingsHere();
        SettingsStore::writeText(QStringLiteral("Posterna"), QString::fromUtf8(c.setting), broken);
        QuoteRecorder::reset();
        RateQuery query = c.query;
        EXPECT_EQ(runForNote(query),
                  std::string("the host setting ") + c.setting + " is not a valid host");
        EXPECT_TRUE(QuoteRecorder::quotes().empty());
    }
    EXPECT_TRUE(simulator.logLines().isEmpty());
}

} // namespace
