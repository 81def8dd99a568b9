// A broken carrier answer must end the lookup within the time-out, without a crash, and report
// no quote that the page did not show whole.
#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/parcel/ParcelModuleFixture.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace {

struct FaultCase
{
    const char* mode;
    int minQuotes; // the intact page gives domesticQuotes(); a broken one a first part of it
    int maxQuotes;
};

class ParcelFaultTest : public ParcelModuleFixture, public testing::WithParamInterface<FaultCase>
{
};

TEST_P(ParcelFaultTest, EndsWithinTheTimeOutWithOnlyIntactQuotes)
{
    const FaultCase& fault = GetParam();
    CarrierSimulator simulator({QStringLiteral("--fault"), QString::fromUtf8(fault.mode)});
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 1);

    RateQuery query = parcelTo("USA", "90210");
    const auto started = std::chrono::steady_clock::now();
    runQuery(&query);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

    const int count = static_cast<int>(quotes().size());
    EXPECT_GE(count, fault.minQuotes);
    EXPECT_LE(count, fault.maxQuotes);
    const ExpectedQuotes& intact = domesticQuotes();
    expectQuotes(quotes(), ExpectedQuotes(intact.begin(),
                                          intact.begin() + std::min<std::size_t>(quotes().size(),
                                                                                 intact.size())));
}

INSTANTIATE_TEST_SUITE_P(Faults, ParcelFaultTest,
                         testing::Values(FaultCase{"empty", 0, 0}, FaultCase{"status500", 0, 0},
                                         FaultCase{"reset", 0, 6}, FaultCase{"stall", 0, 0},
                                         // the real page comes first, then filler past the cap
                                         FaultCase{"huge", 6, 6}, FaultCase{"garbage", 0, 0}),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.mode);
                         });

} // namespace
