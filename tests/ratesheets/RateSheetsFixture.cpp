/*
 * Implements the fixture and FormParcel. FormParcel collects a parcel and builds its RateQuery
 * through the form's own encoder. SetUp loads the built RateSheets.rqm and points its Folder
 * setting at the test's temporary folder. run calls the module's QueryShipRate with collectQuote
 * as the callback. collectQuote writes each reported quote into one static Collector, which run
 * resets before the call and copies out afterwards along with the module's note, so two runs must
 * never overlap.
 */
#include "tests/ratesheets/RateSheetsFixture.h"

#include "carriers/launcher/CarrierSimulator.h"
#include "record/FormValues.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>

namespace {

// QuoteCallback is a plain function, so the run it serves is kept here; one query runs at a time.
struct Collector
{
    SheetRun run;
    // The quote count at which collectQuote answers 0; the default -1 never matches, because the
    // count is at least 1 after a push.
    int stopAfter = -1;
};

Collector& collector()
{
    static Collector current;
    return current;
}

std::int32_t collectQuote(RateQuery* query)
{
    const RateQuote& quote = query->quote;
    std::vector<SheetQuoteSeen>& quotes = collector().run.quotes;
    quotes.push_back({quote.serviceName, quote.transitTime, quote.extrasText, quote.detailLink,
                      quote.shipCost, quote.extrasCost, quote.insuranceCost,
                      std::this_thread::get_id()});
    // With stopAfter 2, the first quote gives size 1 and answers 1, and the second gives size 2
    // and answers 0, which asks the module to stop.
    return static_cast<int>(quotes.size()) == collector().stopAfter ? 0 : 1;
}

} // namespace

FormParcel FormParcel::pounds(int pounds, int ounces, double lengthIn, double widthIn,
                              double heightIn)
{
    FormParcel parcel;
    parcel.m_weight = pounds;
    parcel.m_ounces = ounces;
    parcel.m_sizes[0] = lengthIn;
    parcel.m_sizes[1] = widthIn;
    parcel.m_sizes[2] = heightIn;
    return parcel;
}

FormParcel FormParcel::kilograms(double kilograms, double lengthCm, double widthCm, double heightCm)
{
    // Reuses pounds for the sizes, then marks the parcel metric and replaces the weight; the
    // ounces stay 0.
    FormParcel parcel = pounds(0, 0, lengthCm, widthCm, heightCm);
    parcel.m_metric = true;
    parcel.m_weight = kilograms;
    return parcel;
}

FormParcel& FormParcel::to(const std::string& country, const std::string& postCode)
{
    m_toCountry = country;
    m_toPostCode = postCode;
    return *this;
}

FormParcel& FormParcel::from(const std::string& country, const std::string& postCode)
{
    m_fromCountry = country;
    m_fromPostCode = postCode;
    return *this;
}

FormParcel& FormParcel::valued(double value)
{
    m_value = value;
    return *this;
}

RateQuery FormParcel::query() const
{
    FormValues form;
    form.metric = m_metric;
    form.kilograms = m_weight;
    // The same weight goes into both fields; the pound field truncates it, e.g. 2.5 becomes 2.
    form.pounds = static_cast<int>(m_weight);
    form.ounces = m_ounces;
    form.length = m_sizes[0];
    form.width = m_sizes[1];
    form.height = m_sizes[2];
    form.declaredValue = m_value;
    form.country = m_toCountry;
    form.postCode = m_toPostCode;
    RateQuery query;
    encodeForm(form, m_fromPostCode, m_fromCountry, &query);
    return query;
}

void RateSheetsFixture::SetUp()
{
    ASSERT_TRUE(m_folder.isValid());
    QString error;
    m_module = LoadedModule::load(
        QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("RateSheets.rqm")), &error);
    ASSERT_TRUE(m_module) << error.toStdString();
    ASSERT_TRUE(m_module->queryShipRate());
    SettingsStore::writeText(QStringLiteral("RateSheets"), QStringLiteral("Folder"),
                             m_folder.path());
}

void RateSheetsFixture::writeSheet(const QString& name, const QByteArray& text) const
{
    QFile file(QDir(m_folder.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A fatal assertion in a void helper returns only from the helper, so the calling test goes on
    // after a failed write.
    ASSERT_EQ(file.write(text), text.size());
}

QByteArray RateSheetsFixture::exampleSheet()
{
    QFile file(QStringLiteral(QUOTERA_RATESHEETS_EXAMPLE));
    // Gives an empty array when the example file cannot be opened, so the tests then fail on their
    // expected quotes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SheetRun RateSheetsFixture::run(const RateQuery& query, int stopAfter) const
{
    // Reset before every call, so quotes and stopAfter from an earlier run do not carry over.
    collector() = Collector{SheetRun(), stopAfter};
    // The module writes each quote into the query it is given, so it gets a copy and the caller's
    // query stays unchanged.
    RateQuery record = query;
    m_module->queryShipRate()(&record, &collectQuote);
    // Either a missing note function or a null note leaves the run's note empty.
    const char* note = m_module->lastQueryNote() ? m_module->lastQueryNote()() : nullptr;
    collector().run.note = note ? note : "";
    return collector().run;
}
