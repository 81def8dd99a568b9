// Every load is given back: a module leaves the process when its run ends, on every path.
#include "query/ModuleHost.h"
#include "settings/SettingsStore.h"
#include "tests/host/HostTestBase.h"

#include <gtest/gtest.h>

namespace {

using ModuleUnloadTest = HostTestBase;

TEST_F(ModuleUnloadTest, TwoHundredRunsEachStartFromAFreshLoad)
{
    const QString path = m_folder.addModule(QStringLiteral("Reporter.rqm"));
    ASSERT_FALSE(path.isEmpty());

    for (int run = 0; run < 200; ++run) {
        auto modules = ModuleHost::loadEnabledModules(nullptr);
        ASSERT_EQ(modules.size(), 1u);
        RateQuery query;
        const ModuleOutcome outcome =
            ModuleHost::runModule(std::move(modules.front()), &query, QuoteSink::callback());

        // The module counts its runs in a static that starts at 0 with each load.
        ASSERT_EQ(outcome.result, 41) << "run " << run;
        ASSERT_FALSE(ModuleFolder::isLoaded(path)) << "run " << run;
    }
    const auto quotes = QuoteSink::takeQuotes();
    ASSERT_EQ(quotes.size(), 400u);
    EXPECT_STREQ(quotes.back().quote.transitTime, "1");
}

TEST_F(ModuleUnloadTest, ALoadHeldElsewhereKeepsTheModuleUntilItIsGivenBackToo)
{
    const QString path = m_folder.addModule(QStringLiteral("Reporter.rqm"));
    ASSERT_FALSE(path.isEmpty());
    auto first = load(path);
    auto second = load(path);
    ASSERT_TRUE(first && second);
    RateQuery query;

    ASSERT_EQ(first->queryShipRate()(&query, QuoteSink::callback()), 41);
    first.reset();
    ASSERT_TRUE(ModuleFolder::isLoaded(path));
    // Still the same instance, so its run counter went on.
    EXPECT_EQ(second->queryShipRate()(&query, QuoteSink::callback()), 42);
    second.reset();
    EXPECT_FALSE(ModuleFolder::isLoaded(path));
}

TEST_F(ModuleUnloadTest, ModulesWithoutQueryShipRateOrThatThrowAreUnloadedToo)
{
    // Handed to the modules that take one; the thrower's SetProxy throws as well.
    SettingsStore::writeText(QString(), QStringLiteral("Proxy"), QStringLiteral("proxy:8080"));
    const struct
    {
        const char* fileName;
        ModuleOutcome::Status status;
    } cases[] = {
        {"NoQuery.rqm", ModuleOutcome::Status::NoQueryShipRate},
        {"Thrower.rqm", ModuleOutcome::Status::Ran},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString path = m_folder.addModule(QString::fromUtf8(c.fileName));
        ASSERT_FALSE(path.isEmpty());
        RateQuery query;

        const ModuleOutcome outcome =
            ModuleHost::runModule(load(path), &query, QuoteSink::callback());

        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_FALSE(ModuleFolder::isLoaded(path));
    }
}

} // namespace
