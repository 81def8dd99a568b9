// Quotes of the real module over real sheet files: each keyword, zones by prefix and range,
// row bounds in both unit systems of the form, and the reason a sheet gives when it serves
// nothing.
#include "tests/ratesheets/RateSheetsFixture.h"

#include <QByteArray>

#include <ostream>

namespace {

// Kilograms and centimetres: prefixes and ranges, the longest-prefix rule, empty cells and a
// zone without an extra price.
const QByteArray kMetricSheet = "Carrier,Nordic Parcels\n"
                                "SERVICE,Standard\n"
                                "units,KG,cm\n"
                                "zone,A,germany,10-19,2\n"
                                "zone,B,Germany,20\n"
                                "zone,C,Germany\n"
                                "zone,D,France\n"
                                "zone,E,Austria,1\n"
                                "transit,B,\"2-3 Days, by road\"\n"
                                "rates,A,B,C,D\n"
                                "0.5,4.00,4.50,5.00,\n"
                                "2,6.00,6.50,7.00,9.00\n"
                                "extra,1.00,1.10,,2.00\n"
                                "maxlength,120\n";

// A price that rounds half up with its fuel only in exact arithmetic (1.25 x 1.02 = 1.275), and
// two surcharges.
const QByteArray kFuelSheet = "carrier,Cent Express\n"
                              "service,Saver\n"
                              "units,lb,in\n"
                              "zone,Z,USA\n"
                              "rates,Z\n"
                              "5,1.25\n"
                              "fuel,2\n"
                              "surcharge,Pickup,1.50\n"
                              "surcharge,Residential,2.25\n";

// The costs and texts one quote must show. extrasText names the surcharges that apply, joined by
// commas, as in "Pickup,Residential".
struct Expected
{
    double ship = 0.0;
    double extras = 0.0;
    double insurance = 0.0;
    const char* extrasText = "";
    const char* transit = "";
};

// One table row. sheet picks which file is written and under which name, and every reason starts
// with that name.
struct QuoteCase
{
    const char* name;
    const QByteArray* sheet; // null: the shipped example sheet
    FormParcel parcel;
    Expected quote; // ship 0: no quote, and the note says reason
    const char* reason = "";
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const QuoteCase& c)
{
    return out << c.name;
}

// Lengths in inches default to a 4 in cube: 64 / 139 is under half a pound of volumetric weight.
FormParcel lb(int pounds, int ounces, double l = 4, double w = 4, double h = 4)
{
    return FormParcel::pounds(pounds, ounces, l, w, h);
}

FormParcel kg(double kilograms, double l = 10, double w = 10, double h = 10)
{
    // Metric parcels go to Germany 10115 unless told otherwise; 10115 lies in the range 10-19 of
    // kMetricSheet's zone A.
    return FormParcel::kilograms(kilograms, l, w, h).to("Germany", "10115");
}

Expected zoneN(double ship, double insurance = 0.0)
{
    // Every zone N quote from the example sheet carries the 1.50 Pickup surcharge and a transit of
    // 1-2 Days.
    return {ship, 1.50, insurance, "Pickup", "1-2 Days"};
}

Expected plain(double ship, const char* transit = "")
{
    // Used with kMetricSheet, which has no surcharge, fuel or insurance lines.
    return {ship, 0.0, 0.0, "", transit};
}

// Worked case: 4 lb is past the 3 lb row, so 8.00 plus 0.50 for one started pound gives 8.50, and
// with 8 % fuel 9.18. A value of 120 is 70 over the free 50, one started 100, so insurance is
// 1.00. For VolumetricWins, 12^3 = 1728 cubic in, and 1728 / 139 is about 12.4 lb; 10 started
// pounds over 3 give 13.00, then 14.04 with fuel. For 20095, prefixes 2 and 20 both match, and the
// longer one picks zone B. For 3.2 kg: 6.00 plus two started kilograms at 1.00.
const QuoteCase kCases[] = {
    // The example sheet: zone N is USA 600-629, S the rest of the USA; 1 lb 6.00/7.00,
    // 3 lb 8.00/9.50, extra 0.50/0.75 a pound, divisor 139, fuel 8 %, Pickup 1.50,
    // insurance 50 free then 1.00 per started 100, at most 70 lb and 60 in.
    {"WorkedExample", nullptr, lb(4, 0, 10, 8, 6).valued(120), zoneN(9.18, 1.00)},
    {"RestOfCountry",
     nullptr,
     lb(4, 0, 10, 8, 6).to("USA", "90210"),
     {11.07, 1.50, 0.0, "Pickup", "2-4 Days"}},
    {"RangeLowEnd", nullptr, lb(1, 0).to("USA", "600 01"), zoneN(6.48)},
    {"RangeHighEnd", nullptr, lb(1, 0).to("usa", "62999"), zoneN(6.48)},
    {"PastRange", nullptr, lb(1, 0).to("USA", "63000"), {7.56, 1.50, 0.0, "Pickup", "2-4 Days"}},
    {"AtFirstBound", nullptr, lb(1, 0), zoneN(6.48)},
    {"PastFirstBound", nullptr, lb(1, 1), zoneN(8.64)},
    {"AtLastBound", nullptr, lb(3, 0), zoneN(8.64)},
    {"PastLastBound", nullptr, lb(3, 1), zoneN(9.18)},
    {"MetricFormAtBound", nullptr, FormParcel::kilograms(0.454, 10, 10, 10), zoneN(6.48)},
    {"MetricFormPastBound", nullptr, FormParcel::kilograms(0.455, 10, 10, 10), zoneN(8.64)},
    {"VolumetricWins", nullptr, lb(1, 0, 12, 12, 12), zoneN(14.04)},
    {"InsuranceAtFree", nullptr, lb(1, 0).valued(50), zoneN(6.48, 0.0)},
    {"InsurancePastFree", nullptr, lb(1, 0).valued(50.01), zoneN(6.48, 1.00)},
    {"InsuranceAtHundred", nullptr, lb(1, 0).valued(150), zoneN(6.48, 1.00)},
    {"InsurancePastHundred", nullptr, lb(1, 0).valued(150.01), zoneN(6.48, 2.00)},
    {"OriginElsewhere",
     nullptr,
     lb(1, 0).from("Canada", "K1A 0B1"),
     {},
     "example.csv: serves parcels from USA only"},
    {"TypedOriginServed", nullptr, lb(1, 0).from("USA", ""), zoneN(6.48)},
    {"AtMaxWeight", nullptr, lb(70, 0), zoneN(44.82)},
    {"OverMaxWeight", nullptr, lb(80, 0), {}, "example.csv: 80 lb is over the sheet's 70 lb"},
    {"AtMaxLength", nullptr, lb(1, 0, 60, 1, 1), zoneN(6.48)},
    {"OverMaxLength",
     nullptr,
     lb(1, 0, 70, 2, 2),
     {},
     "example.csv: the longest side 70 in is over 60 in"},
    {"NoZone", nullptr, lb(1, 0).to("Mexico", "01000"), {}, "example.csv: no zone for Mexico"},

    {"MetricAtBound", &kMetricSheet, kg(0.5), plain(4.00)},
    {"MetricPastBound", &kMetricSheet, kg(0.501), plain(6.00)},
    {"ImperialFormOnMetricSheet", &kMetricSheet, lb(1, 2).to("Germany", "10115"), plain(6.00)},
    {"LongestPrefixWins", &kMetricSheet, kg(0.5).to("Germany", "20095"),
     plain(4.50, "2-3 Days, by road")},
    {"ShortPrefix", &kMetricSheet, kg(0.5).to("Germany", "22041"), plain(4.00)},
    {"RestOfGermany", &kMetricSheet, kg(0.5).to("Germany", "30159"), plain(5.00)},
    {"ExtraPerStartedKilogram", &kMetricSheet, kg(3.2), plain(8.00)},
    {"ExtraAtWholeKilogram", &kMetricSheet, kg(3.0), plain(7.00)},
    {"EmptyCell",
     &kMetricSheet,
     kg(0.4).to("France", "75001"),
     {},
     "metric.csv: no price for zone D at 0.4 kg"},
    {"NoExtraForZone",
     &kMetricSheet,
     kg(2.5).to("Germany", "30159"),
     {},
     "metric.csv: no price for zone C above 2 kg"},
    {"PrefixNotCovered",
     &kMetricSheet,
     kg(0.5).to("Austria", "5020"),
     {},
     "metric.csv: no zone for Austria 5020"},
    {"MaxLengthInCentimetres",
     &kMetricSheet,
     kg(0.5, 121, 10, 10),
     {},
     "metric.csv: the longest side 121 cm is over 120 cm"},

    {"FuelRoundsHalfUp", &kFuelSheet, lb(1, 0), {1.28, 3.75, 0.0, "Pickup,Residential", ""}},
};

// Runs each kCases row in a fresh fixture with only its own sheet in the folder.
class SheetQuoteTest : public RateSheetsFixture, public testing::WithParamInterface<QuoteCase>
{
};

TEST_P(SheetQuoteTest, QuotesOrSaysWhy)
{
    const QuoteCase& c = GetParam();
    // The file name matters because each reason starts with it.
    const QString name = !c.sheet                 ? QStringLiteral("example.csv")
                         : c.sheet == &kFuelSheet ? QStringLiteral("fuel.csv")
                                                  : QStringLiteral("metric.csv");
    writeSheet(name, c.sheet ? *c.sheet : exampleSheet());
    const SheetRun run = this->run(c.parcel.query());
    if (c.quote.ship == 0.0) {
        EXPECT_TRUE(run.quotes.empty());
        EXPECT_EQ(run.note, c.reason);
        return;
    }
    // On a wrong count the note is printed, since it holds the reason the sheet gave.
    ASSERT_EQ(run.quotes.size(), 1u) << run.note;
    const SheetQuoteSeen& quote = run.quotes.front();
    EXPECT_DOUBLE_EQ(quote.shipCost, c.quote.ship);
    EXPECT_DOUBLE_EQ(quote.extrasCost, c.quote.extras);
    EXPECT_DOUBLE_EQ(quote.insuranceCost, c.quote.insurance);
    EXPECT_EQ(quote.extrasText, c.quote.extrasText);
    EXPECT_EQ(quote.transitTime, c.quote.transit);
    // A sheet that gives a quote adds nothing to the note.
    EXPECT_EQ(run.note, "");
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetQuoteTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateSheetsFixture, ExampleQuoteCarriesServiceAndLink)
{
    writeSheet(QStringLiteral("example.csv"), exampleSheet());
    // As with sheetFor, the service text is the sheet's carrier and service joined by a space, and
    // the detail link is taken from the sheet.
    const SheetRun run = this->run(FormParcel::pounds(4, 0, 10, 8, 6).valued(120).query());
    ASSERT_EQ(run.quotes.size(), 1u);
    EXPECT_EQ(run.quotes[0].service, "Midwest Courier Ground");
    EXPECT_EQ(run.quotes[0].detailLink, "https://www.example.com/rates");
}

} // namespace
