// Lookups of one module file side by side: only when the module's flags allow it.
#include "query/ModuleHost.h"
#include "tests/host/HostTestBase.h"

#include <QFile>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class ModuleTurnTest : public HostTestBase
{
protected:
    // One lookup that waits up to waitMs for a second one to join it.
    static ModuleOutcome lookUp(std::unique_ptr<LoadedModule> module, int waitMs,
                                const std::atomic<bool>* cancelled = nullptr)
    {
        RateQuery query;
        query.weight = waitMs;
        return ModuleHost::runModule(std::move(module), &query, QuoteSink::callback(), cancelled);
    }

    // The most lookups any reported quote saw inside the module at once.
    static int peakReported()
    {
        int peak = 0;
        for (const RateQuery& quote : QuoteSink::takeQuotes())
            peak = std::max(peak, std::atoi(quote.quote.serviceName));
        return peak;
    }
};

// The test module's own exports, found in the load the test holds, without adding a load.
template <typename Function> Function moduleFunction(const QString& path, const char* name)
{
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    auto function = reinterpret_cast<Function>(dlsym(library, name));
    dlclose(library);
    return function;
}

TEST_F(ModuleTurnTest, TwoLookupsRunSideBySideOnlyWhenTheModuleAllowsIt)
{
    const struct
    {
        const char* module;
        bool concurrent;
        int waitMs; // how long each lookup waits for company
    } cases[] = {
        // Given one turn at a time, neither ever has company.
        {"OneAtATime.rqm", false, 300},
        // Side by side, the second ends the first one's wait at once.
        {"SideBySide.rqm", true, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        auto held = load(m_folder.addModule(QString::fromLatin1(c.module)));
        ASSERT_TRUE(held);
        EXPECT_EQ(held->allowsConcurrentQueries(), c.concurrent);

        std::thread other([&] { lookUp(held->loadAgain(), c.waitMs); });
        lookUp(held->loadAgain(), c.waitMs);
        other.join();

        EXPECT_EQ(peakReported(), c.concurrent ? 2 : 1);
    }
}

TEST_F(ModuleTurnTest, CancelEndsTheWaitForATurnWithoutAskingTheModule)
{
    const QString path = m_folder.addModule(QStringLiteral("OneAtATime.rqm"));
    auto held = load(path);
    ASSERT_TRUE(held);
    const auto lookupsInside = moduleFunction<int (*)()>(path, "LookupsInside");
    const auto openGate = moduleFunction<void (*)()>(path, "OpenGate");
    ASSERT_TRUE(lookupsInside && openGate);

    std::thread first([&] { lookUp(held->loadAgain(), 20000); });
    while (lookupsInside() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::atomic<bool> cancelled{true};
    const ModuleOutcome waited = lookUp(held->loadAgain(), 0, &cancelled);
    const int insideWhenCancelled = lookupsInside();
    openGate();
    first.join();

    EXPECT_EQ(insideWhenCancelled, 1) << "the cancelled lookup waited for the first to end";
    EXPECT_EQ(waited.status, ModuleOutcome::Status::Ran);
    EXPECT_EQ(waited.result, 0);
    EXPECT_EQ(QuoteSink::takeQuotes().size(), 1u) << "only the first lookup reported";
}

} // namespace
