// The grab's edge cases through its four steps: which controls each text writes, with what, and
// whether it counts as found.
#include "grab/ClipboardGrab.h"
#include "tests/grab/GrabbedFormPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sorted as the window shows it: 0 Canada, 1 France, 2 Japan, 3 St. Kitts, 4 Ukraine,
// 5 United Kingdom, 6 United States Virgin Islands, 7 USA.
const char* const kCountries = "USA:\\b(\\d{5}(-\\d{4})?)\\b\n"
                               "Canada:(?i)\\b([ABCEGHJ-NPRSTVXY]\\d[ABCEGHJ-NPRSTV-Z] "
                               "?\\d[ABCEGHJ-NPRSTV-Z]\\d)\\b\n"
                               "# comment\n"
                               "France:\\b(\\d{5})\\b\n"
                               "Japan\n"
                               "St. Kitts\n"
                               "Ukraine\n"
                               "United Kingdom:(?i)\\b([A-Z]{1,2}\\d[A-Z\\d]? ?\\d[A-Z]{2})\\b\n"
                               "United States Virgin Islands\n";
constexpr std::size_t kCanada = 0, kFrance = 1, kJapan = 2, kStKitts = 3, kUkraine = 4,
                      kUnitedKingdom = 5, kVirginIslands = 6, kUsa = 7;

// What a case expects besides the country: the form's texts and dataFound.
GrabbedForm found(std::optional<std::size_t> country)
{
    GrabbedForm form;
    form.country = country;
    form.dataFound = true;
    return form;
}

GrabbedForm homeOnly()
{
    GrabbedForm form;
    form.country = kUsa;
    return form;
}

GrabbedForm withWeight(GrabbedForm form, const char* weight, const char* ounces = nullptr)
{
    form.weight = weight;
    if (ounces)
        form.ounces = ounces;
    form.dataFound = true;
    return form;
}

GrabbedForm withSizes(GrabbedForm form, const char* height, const char* width, const char* length)
{
    form.height = height;
    form.width = width;
    form.length = length;
    form.dataFound = true;
    return form;
}

GrabbedForm withValue(GrabbedForm form, const char* value)
{
    form.value = value;
    form.dataFound = true;
    return form;
}

GrabbedForm withZip(GrabbedForm form, const char* zip)
{
    form.postCode = zip;
    form.dataFound = true;
    return form;
}

struct GrabCase
{
    const char* name;
    std::string text;
    bool metric;
    GrabbedForm expected;
    std::optional<std::size_t> selectedBefore = std::nullopt;
    const char* originCountry = "USA";
};

class ClipboardGrabCases : public testing::TestWithParam<GrabCase>
{
};

TEST_P(ClipboardGrabCases, WritesWhatTheTextHolds)
{
    const GrabCase& c = GetParam();
    GrabSettings settings;
    settings.metric = c.metric;
    settings.originCountry = c.originCountry;
    const ClipboardGrab grab(CountryList::fromText(kCountries));
    EXPECT_EQ(grab.run(c.text, settings, c.selectedBefore), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Countries, ClipboardGrabCases,
    testing::Values(
        GrabCase{"UnitedStatesIsUsa", "Ship to: United States", false, found(kUsa)},
        GrabCase{"UkIsUnitedKingdom", "ship to UK", false, found(kUnitedKingdom)},
        GrabCase{"LowerCaseUnitedStates", "ship to united states", false, found(kUsa)},
        GrabCase{"VirginIslandsByTheirName", "ship to United States Virgin Islands", false,
                 found(kVirginIslands)},
        // A common name counts only as a word: "Duke Street" is no address in Ukraine.
        GrabCase{"CommonNamesAreWholeWords", "Flat 2, Duke Street", false, homeOnly()},
        // The address's country, not the sender's named first.
        GrabCase{"AddressBlockFirst",
                 "From: Maple Goods, Toronto ON M5V 2T6, Canada\nShip to:\nJ. Smith\n"
                 "Austin TX 78704\nUSA\n",
                 false, withZip(found(kUsa), "78704")},
        GrabCase{"FrenchAndGermanNames", "Lieferadresse: 10115 Berlin, Frankreich", false,
                 withZip(found(kFrance), "10115")},
        // Never an order's, a customer's or a phone's number, and a state code beats a bare one.
        GrabCase{"ZipNotFromAnOrderNumber", "Order #10457, customer 30045, Austin TX 78704", false,
                 withZip(homeOnly(), "78704")},
        GrabCase{"ZipNextToTheStateCode", "Made 12345 units in Reno NV 89502", false,
                 withZip(homeOnly(), "89502")},
        GrabCase{"ZipWholeOnly", "Ref 12345-67890 only", false, homeOnly()},
        GrabCase{"PostCodeBeforeTheCountryName",
                 "Shipped from Lyon 69003 to\nClaire, 75008 Paris\nFrance", false,
                 withZip(found(kFrance), "75008")},
        GrabCase{"NoCountryIsTheHomeCountryNotFound", "Nothing to see here", false, homeOnly()},
        // The search from the second entry on comes round to the first.
        GrabCase{"HomeCountryMayBeTheFirstEntry", "Nothing to see here", false,
                 [] {
                     GrabbedForm form;
                     form.country = kCanada;
                     return form;
                 }(),
                 std::nullopt, "can"},
        GrabCase{"PerEntrySearch", "Deliver in Osaka, japan", false, found(kJapan)},
        // The entry's full stop is pattern syntax and matches any character.
        GrabCase{"PerEntryNameIsAPattern", "Basseterre, STX KITTS", false, found(kStKitts)},
        GrabCase{"PostCodeOfTheCountryFound", "Toronto ON M5V 2T6, Canada", false,
                 withZip(found(kCanada), "M5V 2T6")},
        // A common name without an entry keeps the selection, whose pattern finds the code.
        GrabCase{"CountryWithoutEntryKeepsTheSelection", "Made in Germany, shipped from 90210",
                 false, withZip(found(std::nullopt), "90210"), kUsa},
        GrabCase{"EntryWithoutPatternFindsNoCode", "Tokyo 100-0001 Japan 12345", false,
                 found(kJapan)},
        GrabCase{"FoundTextKeepsItsCase", "Paris, FRANCE 75008", false,
                 withZip(found(kFrance), "75008")}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Weights, ClipboardGrabCases,
    testing::Values(
        GrabCase{"PoundsAndOuncesAsWritten", "2 lb 3 oz", false, withWeight(homeOnly(), "2", "3")},
        // Never less than written: up to the next whole ounce.
        GrabCase{"DecimalPoundsRoundUp", "Weight: 3.2 Pounds", false,
                 withWeight(homeOnly(), "3", "4")},
        GrabCase{"OuncesCarryIntoPounds", "20 oz", false, withWeight(homeOnly(), "1", "4")},
        GrabCase{"LabelledWeightBeatsAnItemName", "Candle, 16 oz jar\nShipping weight: 3.2 lbs",
                 false, withWeight(homeOnly(), "3", "4")},
        GrabCase{"LabelOnTheNextLine", "Package weight\n\t4.75 lb", false,
                 withWeight(homeOnly(), "4", "12")},
        GrabCase{"DecimalComma", "Poids : 2,3 kg", true, withWeight(homeOnly(), "2.3")},
        GrabCase{"KilogramsToWholeOunces", "1.5 kg", false, withWeight(homeOnly(), "3", "5")},
        GrabCase{"GramsToWholeOunces", "500 g", false, withWeight(homeOnly(), "1", "2")},
        // 0.99323 kg: up to the next hundredth.
        GrabCase{"MetricPoundsAt454Grams", "2 lb 3 oz", true, withWeight(homeOnly(), "1.00")},
        GrabCase{"MetricKilogramsAsWritten", "1.5 KG", true, withWeight(homeOnly(), "1.5")},
        GrabCase{"MetricGramsToKilograms", "250 g", true, withWeight(homeOnly(), "0.25")},
        // Far too many digits for any parcel: no weight at all.
        GrabCase{"HugeKilograms", std::string(400, '9') + " kg", false, homeOnly()}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Sizes, ClipboardGrabCases,
    testing::Values(GrabCase{"ThreeNumbersInInches", "12 x 10 x 8", false,
                             withSizes(homeOnly(), "12", "10", "8")},
                    GrabCase{"ThreeNumbersToCentimetres", "12 x 10 x 8", true,
                             withSizes(homeOnly(), "30.48", "25.40", "20.32")},
                    GrabCase{"CentimetresToInches", "30cm x 20cm x 10cm", false,
                             withSizes(homeOnly(), "11.81", "7.87", "3.94")},
                    GrabCase{"OneCentimetreValueMakesAllConverted", "Height: 5 cm", false,
                             withSizes(homeOnly(), "1.97", "0.00", "0.00")},
                    GrabCase{"UnchangedLeavesTheOthersEmpty", "Height: 5 cm", true,
                             withSizes(homeOnly(), "5", "", "")},
                    GrabCase{"DescribedAndLabelled", "10\" high, 4 wide\nLength - 17", false,
                             withSizes(homeOnly(), "10", "4", "17")},
                    // The unit after the last size counts for all three.
                    GrabCase{"UnitAfterTheLast", "Parcel: 30 x 20 x 15 cm", true,
                             withSizes(homeOnly(), "30", "20", "15")},
                    GrabCase{"OrderTheLineNames", "Dimensions (L x W x H): 12 x 10 x 6 in", false,
                             withSizes(homeOnly(), "6", "10", "12")},
                    GrabCase{"GermanOrderAndDecimalComma",
                             "Paketma\xc3\x9f"
                             "e (L x B x H): 40 x 30,5 x 10 cm",
                             true, withSizes(homeOnly(), "10", "30.5", "40")},
                    GrabCase{"LabelledSizeBeatsAnItemName", "Mug 4 x 4 x 5\nBox: 12 x 10 x 8",
                             false, withSizes(homeOnly(), "12", "10", "8")},
                    GrabCase{"InchMarks", "Dimensions: 36\" x 24\" x 40\"", true,
                             withSizes(homeOnly(), "91.44", "60.96", "101.60")},
                    // Case matters: "height" and "CM" are not read.
                    GrabCase{"CaseSensitive", "height: 5 CM", false, homeOnly()}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Values, ClipboardGrabCases,
    testing::Values(
        GrabCase{"AfterADollarSign", "Value $25.00", false, withValue(homeOnly(), "25.00")},
        GrabCase{"DollarsBeatOneDecimal", "Price 12.5, insured $30", false,
                 withValue(homeOnly(), "30.00")},
        GrabCase{"GoodsValueBeatsTheTotal", "Total: $79.69\nSubtotal: $65.50", false,
                 withValue(homeOnly(), "65.50")},
        // Two decimals before a unit are a weight's.
        GrabCase{"NeverAWeight", "Package weight: 4.75 lb", false,
                 withWeight(homeOnly(), "4", "12")},
        GrabCase{"GroupedDigitsAndDecimalCommas", "Zwischensumme: 1.299,90 \xe2\x82\xac", false,
                 withValue(homeOnly(), "1299.90")},
        GrabCase{"TwoDecimalsWithoutDollar", "total 19.99 EUR", false,
                 withValue(homeOnly(), "19.99")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardGrab, AnOrderFillsEveryControl)
{
    const char* const order = "Order 1187 - ship to: J. Smith, 12 Elm St, Springfield, IL "
                              "62704, United States\n"
                              "Package: 14 x 10 x 6 in, 3 lb 4 oz\n"
                              "Declared value: $48.50\n";
    GrabbedForm expected = withZip(found(kUsa), "62704");
    expected = withValue(withSizes(withWeight(expected, "3", "4"), "14", "10", "6"), "48.50");
    EXPECT_EQ(ClipboardGrab(CountryList::fromText(kCountries)).run(order, GrabSettings()),
              expected);
}

// The drop-down list searches from its second entry, so the first is chosen last.
TEST(ClipboardGrab, SelectingPrefersTheEntriesAfterTheFirst)
{
    const CountryList countries = CountryList::fromText("Canada\nCanada (Yukon)\nChile\n");
    EXPECT_EQ(ClipboardGrab(countries).run("to Canada", GrabSettings()), found(1));
}

TEST(ClipboardGrab, TextEndsAtItsFirstNul)
{
    const std::string text("ship to Canada\0 5 kg", 20);
    GrabSettings metric;
    metric.metric = true;
    EXPECT_EQ(ClipboardGrab(CountryList::fromText(kCountries)).run(text, metric), found(kCanada));
}

// Copied text is UTF-8; a list saved as Latin-1 finds its names in it as one saved as UTF-8
// does, by the name, by its postal-code pattern, and by the home country's name.
TEST(ClipboardGrab, ListsInLatin1AndUtf8FindTheSameNames)
{
    const std::string copied = "Livraison: Cura\xC3\xA7"
                               "ao, code \xC3\xA9-42";
    for (const char* list : {"Canada\nCura\xE7"
                             "ao:(\xE9-\\d+)\nR\xE9union\n",
                             "Canada\nCura\xC3\xA7"
                             "ao:(\xC3\xA9-\\d+)\nR\xC3\xA9union\n"}) {
        SCOPED_TRACE(list);
        const CountryList countries = CountryList::fromText(list);
        EXPECT_EQ(ClipboardGrab(countries).run(copied, GrabSettings()),
                  withZip(found(1), "\xC3\xA9-42"));
        GrabSettings home;
        home.originCountry = "R\xC3\xA9union";
        EXPECT_EQ(ClipboardGrab(countries).run("nothing", home).country,
                  std::optional<std::size_t>(2));
    }
}

TEST(ClipboardGrab, AnEmptyListSelectsNothing)
{
    EXPECT_EQ(ClipboardGrab(CountryList()).run("ship to UK, 2 lb", GrabSettings()),
              withWeight(found(std::nullopt), "2", "0"));
}

} // namespace
