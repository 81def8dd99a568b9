#include "tests/parcel/ParcelModuleFixture.h"

#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/support/TestParcel.h"

#include <QDir>

namespace {

// QuoteCallback is a plain function, so what it collects lives here; one query runs at a time.
std::vector<ReportedQuote>& collected()
{
    static std::vector<ReportedQuote> quotes;
    return quotes;
}

int& stopAfterCount()
{
    static int count = -1;
    return count;
}

std::int32_t collectQuote(RateQuery* query)
{
    const RateQuote& quote = query->quote;
    collected().push_back(
        {quote.serviceName, quote.transitTime, quote.shipCost, quote.detailLink, quote.queryLink});
    return static_cast<int>(collected().size()) == stopAfterCount() ? 0 : 1;
}

} // namespace

void expectQuotes(const std::vector<ReportedQuote>& quotes, const ExpectedQuotes& expected)
{
    ASSERT_EQ(quotes.size(), expected.size());
    for (std::size_t i = 0; i < quotes.size(); ++i) {
        EXPECT_EQ(quotes[i].service, expected[i].first);
        EXPECT_NEAR(quotes[i].shipCost, expected[i].second, 0.001) << expected[i].first;
    }
}

void ParcelModuleFixture::SetUp()
{
    QString error;
    m_module = LoadedModule::load(
        QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("Parcelon.rqm")), &error);
    ASSERT_TRUE(m_module) << error.toStdString();
    ASSERT_TRUE(m_module->queryShipRate());
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 2);
}

std::int32_t ParcelModuleFixture::runQuery(RateQuery* query, int stopAfter)
{
    collected().clear();
    stopAfterCount() = stopAfter;
    return m_module->queryShipRate()(query, &collectQuote);
}

const std::vector<ReportedQuote>& ParcelModuleFixture::quotes()
{
    return collected();
}

std::optional<std::string> ParcelModuleFixture::lastNote() const
{
    const LastQueryNoteFunction note = m_module->lastQueryNote();
    if (!note)
        return std::nullopt;
    const char* text = note();
    return std::string(text ? text : "");
}

RateQuery ParcelModuleFixture::parcelTo(const char* country, const char* postCode)
{
    return TestParcel().weighing(2000).measuring(300, 200, 150).to(country, postCode).valued(100);
}

const ExpectedQuotes& ParcelModuleFixture::domesticQuotes()
{
    // 10001 -> 90210 is zone 10, too far for SonicAir. 2 kg is 4 lb; 30 x 20 x 15 cm bills
    // 5 lb. The only add-on with no options saved: One Time Pickup, 2.60.
    static const ExpectedQuotes quotes = {
        {"Parcelon Next Day Air Early AM", 95.60}, // 55 + 4 x 4.50 + 8 x 2.50 + 2.60
        {"Parcelon Next Day Air", 56.60},          // 24 + 4 x 3.50 + 8 x 2.00 + 2.60
        {"Parcelon Next Day Air Saver", 50.60},    // 21 + 4 x 3.25 + 8 x 1.75 + 2.60
        {"Parcelon 2nd Day Air", 28.60},           // 11 + 4 x 1.75 + 8 x 1.00 + 2.60
        {"Parcelon 3 Day Select", 22.10},          // 8.50 + 4 x 1.25 + 8 x 0.75 + 2.60
        {"Parcelon Ground", 14.00},                // 6 + 4 x 0.55 + 8 x 0.40 + 2.60
    };
    return quotes;
}
