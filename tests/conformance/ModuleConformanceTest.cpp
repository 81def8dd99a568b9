// What every shipped carrier module must do, whatever the parcel and its options: each .rqm of
// the program folder, loaded by the real host, queried against the carrier simulator.
#include "carriers/launcher/CarrierSimulator.h"
#include "query/ModuleHost.h"
#include "settings/SettingsStore.h"
#include "tests/support/QuoteRules.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestParcel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace {

// Written as the "Timeout" setting for every module; the run deadline below is six of these, 6 × 5
// = 30 seconds.
constexpr int kTimeoutSeconds = 5;
// Every fetch of a run may take the time-out; no run needs more than a few of them in a row.
constexpr auto kRunDeadline = std::chrono::seconds(6 * kTimeoutSeconds);

// A parcel as the query gets it: sideMm is used for length, width and height alike.
struct Parcel
{
    const char* name;
    std::int32_t weightGrams;
    std::int32_t sideMm;
    const char* toCountry;
    std::string toPostCode;
    double declaredValue;
};

// The first parcel is also the ordinary one the baseline test needs quoted. The others reach for
// the edges: 2,000,000,000 sits just under the 2,147,483,647 a std::int32_t holds, and there is a
// 400-character post code and an invented country.
const Parcel kParcels[] = {
    {"light domestic", 454, 150, "USA", "90210", 0.0},
    {"heavy domestic", 45000, 900, "USA", "33101", 2500.0},
    {"light to Canada", 85, 100, "Canada", "K1A 0B1", 49.99},
    {"heavy to Germany", 30000, 600, "Germany", "10115", 6000.0},
    {"beyond every limit", 2000000000, 2000000000, "Japan", "100-0001", 1e12},
    {"one gram", 1, 1, "United Kingdom", "SW1A 1AA", 0.01},
    {"odd postal code", 1000, 200, "USA", "9&0?2#1 0=%x\"'<>", 100.0},
    {"long postal code", 1000, 200, "Canada", std::string(400, 'K'), 100.0},
    {"unknown country", 1000, 200, "Atlantis", "12345", 10.0},
};

// Integer settings for the "Posterna" and "Parcelon" sections, given as name and value pairs.
struct OptionSet
{
    const char* name;
    std::vector<std::pair<const char*, int>> posterna;
    std::vector<std::pair<const char*, int>> parcelon;
};

// Each set becomes one instantiation of ModuleConformance. An empty list writes nothing, so
// "defaults" leaves each module on its own settings, while the last set holds numbers such as 99
// and -3.
const OptionSet kOptionSets[] = {
    {"defaults", {}, {}},
    {"insured, signature, restricted, 3877",
     {{"Special", 2}, {"Confirm", 2}, {"Restrict", 1}, {"Return", 1}, {"COM", 2}},
     {{"Package", 6}, {"Pickup", 0}, {"Residential", 1}}},
    {"registered, delivery confirmation, 3817",
     {{"Special", 3}, {"Confirm", 1}, {"COM", 1}, {"MM", 0}, {"BPM", 0}},
     {{"Package", 1}, {"Pickup", 5}}},
    {"collect and return receipt", {{"Special", 4}}, {{"Package", 3}, {"Pickup", 2}}},
    {"return receipt service", {{"Special", 5}, {"Return", 1}}, {{"Package", 5}}},
    {"values outside the tables",
     {{"Special", 99}, {"Confirm", -1}, {"COM", 7}, {"Restrict", 5}},
     {{"Package", 42}, {"Pickup", -3}, {"Residential", 2}}},
};

// RateSheets quotes from the sheets of its folder: the shipped example, which serves parcels
// from the USA to the USA.
class ExampleSheetFolder
{
public:
    // Copies the shipped example sheet into a fresh temporary folder and points the "RateSheets"
    // "Folder" setting at it, so a settings sandbox must already exist when this runs.
    ExampleSheetFolder()
    {
        QFile::copy(QStringLiteral(QUOTERA_RATESHEETS_EXAMPLE),
                    m_folder.filePath(QStringLiteral("example.csv")));
        SettingsStore::writeText(QStringLiteral("RateSheets"), QStringLiteral("Folder"),
                                 m_folder.path());
    }

private:
    // QTemporaryDir removes the folder and the copied sheet when the object is destroyed.
    QTemporaryDir m_folder;
};

// Checks every quote as the module reports it; the module calls it on the thread that runs it.
class QuoteChecker
{
public:
    // Passed to runModule as a plain function pointer, so it finds its checker through the
    // thread-local s_current. A module run on a thread with no checker set, or given a null query,
    // gets 0 and nothing is counted.
    static std::int32_t check(RateQuery* query)
    {
        QuoteChecker* checker = s_current;
        if (!checker || !query)
            return 0;
        checker->inspect(query->quote);
        return 1;
    }

    // Counts the quote and keeps every fault QuoteRules finds in it, to be reported after the run.
    void inspect(const RateQuote& quote)
    {
        ++m_quotes;
        for (std::string& fault : QuoteRules::faults(quote))
            m_faults.push_back(std::move(fault));
    }

    // Set on the running thread just before runModule and cleared just after; because it is
    // thread-local, a run on another thread reaches only its own checker.
    static thread_local QuoteChecker* s_current;
    int m_quotes = 0;
    std::vector<std::string> m_faults;
};

thread_local QuoteChecker* QuoteChecker::s_current = nullptr;

// Builds the query for one parcel, a cube of its side.
RateQuery request(const Parcel& parcel)
{
    return TestParcel()
        .weighing(parcel.weightGrams)
        .measuring(parcel.sideMm, parcel.sideMm, parcel.sideMm)
        .to(parcel.toCountry, parcel.toPostCode)
        .valued(parcel.declaredValue);
}

// Writes each pair as an integer setting in the named section; an empty list writes nothing.
void writeOptions(const char* section, const std::vector<std::pair<const char*, int>>& options)
{
    for (const auto& [name, value] : options)
        SettingsStore::writeInt(QString::fromLatin1(section), QString::fromLatin1(name), value);
}

class ModuleConformance : public testing::TestWithParam<OptionSet>
{
protected:
    // Members are built in declaration order, so the sandbox is in place before the sheet folder
    // writes its setting. SetUp then points settings at the simulator and adds the time-out and
    // this instantiation's options.
    void SetUp() override
    {
        // ASSERT in SetUp skips the test body when the simulator is not running.
        ASSERT_TRUE(m_simulator.isRunning());
        m_simulator.pointSettingsHere();
        SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), kTimeoutSeconds);
        writeOptions("Posterna", GetParam().posterna);
        writeOptions("Parcelon", GetParam().parcelon);
    }

    // Runs one module on a thread of its own, as the program does, and bounds the wait.
    static void runChecked(std::unique_ptr<LoadedModule> module, const Parcel& parcel)
    {
        // The title is read before the module is moved into the run, after which this pointer is
        // empty.
        const QString title = module->fileTitle();
        SCOPED_TRACE(title.toStdString());
        // The parcel is captured by reference; it outlives the run because get() below waits for
        // the run to end.
        auto run = std::async(std::launch::async, [&parcel, module = std::move(module)]() mutable {
            // The checker lives on the run's own thread and is returned by value once s_current is
            // cleared.
            QuoteChecker checker;
            QuoteChecker::s_current = &checker;
            RateQuery query = request(parcel);
            ModuleHost::runModule(std::move(module), &query, &QuoteChecker::check);
            QuoteChecker::s_current = nullptr;
            return checker;
        });
        // This only marks a failure: get() below still waits for the run to finish, so a module
        // that never returns keeps the test waiting.
        if (run.wait_for(kRunDeadline) != std::future_status::ready)
            ADD_FAILURE() << "the run did not end within the time-out";
        const QuoteChecker checker = run.get();
        // Faults gathered on the run's thread are reported here, on the test's thread.
        for (const std::string& fault : checker.m_faults)
            ADD_FAILURE() << fault;
    }

    SettingsSandbox m_settings;
    CarrierSimulator m_simulator;
    ExampleSheetFolder m_sheets;
};

// Modules are loaded again for each parcel because runChecked takes ownership of each one, and it
// is gone after its run; a module that fails to load counts as a failure.
TEST_P(ModuleConformance, EveryModuleAnswersEveryParcelSoundly)
{
    for (const Parcel& parcel : kParcels) {
        SCOPED_TRACE(parcel.name);
        std::vector<ModuleOutcome> skipped;
        std::vector<std::unique_ptr<LoadedModule>> modules =
            ModuleHost::loadEnabledModules(&skipped, CarrierSimulator::binFolder());
        for (const ModuleOutcome& outcome : skipped)
            ADD_FAILURE() << outcome.fileTitle.toStdString() << " did not load "
                          << outcome.detail.toStdString();
        // Fewer than two loaded modules ends this test.
        ASSERT_GE(modules.size(), 2u) << "the shipped modules are missing";
        for (std::unique_ptr<LoadedModule>& module : modules)
            runChecked(std::move(module), parcel);
    }
}

// The light domestic parcel with default options is quoted by every shipped module: a run that
// passes the checks above by never reporting anything would prove nothing.
TEST(ModuleConformanceBaseline, ShippedModulesQuoteAnOrdinaryParcel)
{
    // Built in the same order as the fixture: sandbox, then simulator, then sheets. No time-out or
    // option is written, so every module runs on its defaults, on this thread and without a
    // deadline.
    SettingsSandbox settings;
    CarrierSimulator simulator;
    ExampleSheetFolder sheets;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    std::vector<ModuleOutcome> skipped;
    for (std::unique_ptr<LoadedModule>& module :
         ModuleHost::loadEnabledModules(&skipped, CarrierSimulator::binFolder())) {
        const std::string title = module->fileTitle().toStdString();
        QuoteChecker checker;
        QuoteChecker::s_current = &checker;
        RateQuery query = request(kParcels[0]);
        ModuleHost::runModule(std::move(module), &query, &QuoteChecker::check);
        QuoteChecker::s_current = nullptr;
        // EXPECT rather than ASSERT, so every module is checked and each failing one is named by
        // its title.
        EXPECT_GT(checker.m_quotes, 0) << title;
        EXPECT_TRUE(checker.m_faults.empty()) << title;
    }
}

// Test names allow only letters, digits and underscores, so every other character becomes '_':
// "insured, signature, restricted, 3877" becomes "insured__signature__restricted__3877".
INSTANTIATE_TEST_SUITE_P(OptionSets, ModuleConformance, testing::ValuesIn(kOptionSets),
                         [](const testing::TestParamInfo<OptionSet>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
