// The grab on order texts written the way shops write them: confirmation mails (as sent and as a
// browser copies them from the HTML mail), packing slips, sold-item notices, invoices and
// customers' own requests, from and to the USA, Canada, the United Kingdom, France and Germany.
// The texts are the grab's fuzz seeds named "shop-*"; each line of the table is the parcel its
// text states, in the form's units. Prints how many fields came out right.
#include "countries/CountryList.h"
#include "grab/ClipboardGrab.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Named flags so each table row reads as the unit system its form uses.
constexpr bool kMetric = true;
constexpr bool kImperial = false;

// nullptr for a box the text gives nothing for, which the grab must leave alone or empty.
struct ShopOrder
{
    // A seed file name, looked up under fuzz/corpus/fuzz_grab in the source tree.
    const char* file;
    bool metric;
    // Compared with the name of the list entry the grab selects.
    const char* country;
    const char* zip;
    const char* weight; // "3 lb 4 oz", or kilograms
    const char* height;
    const char* width;
    const char* length;
    const char* value;
};

// Imperial rows whose text gives centimetres expect inches rounded to hundredths, and metric rows
// given inches expect centimetres, e.g. 10 in becomes "25.40".
const ShopOrder kOrders[] = {
    {"shop-01-confirmation-us.txt", kImperial, "USA", "78704", "3 lb 4 oz", nullptr, nullptr,
     nullptr, "65.50"},
    {"shop-02-confirmation-html-copy.txt", kImperial, "USA", "94043", "4 lb 12 oz", nullptr,
     nullptr, nullptr, "210.00"},
    {"shop-03-packing-slip-us.txt", kImperial, "USA", "02110-1301", "18 lb 6 oz", "12", "14", "26",
     nullptr},
    {"shop-04-sold-notice-us.txt", kImperial, "USA", "43215", "5 lb 8 oz", "18", "12", "10",
     "85.00"},
    {"shop-05-invoice-canada.txt", kImperial, "Canada", "H3G 1P1", "2 lb 10 oz", nullptr, nullptr,
     nullptr, "125.00"},
    {"shop-06-request-canada.txt", kImperial, "Canada", "V6B 3K9", "6 lb 0 oz", "12", "10", "8",
     "90.00"},
    {"shop-07-confirmation-uk.txt", kMetric, "United Kingdom", "NW1 6XE", "1.2", "30", "20", "15",
     "42.00"},
    {"shop-08-sold-notice-uk.txt", kImperial, "United Kingdom", "EH1 3QR", "1 lb 0 oz", "5.91",
     "4.72", "3.15", "150.00"},
    {"shop-09-confirmation-france.txt", kMetric, "France", "69003", "2.3", "35", "25", "20",
     "129.90"},
    {"shop-10-confirmation-germany.txt", kMetric, "Germany", "10115", "1.75", "10", "30", "40",
     "49.95"},
    {"shop-11-sold-notice-germany.txt", kImperial, "Germany", "80331", "7 lb 8 oz", nullptr,
     nullptr, nullptr, "189.00"},
    {"shop-12-invoice-us-zip4.txt", kImperial, "USA", "80203-4512", "11 lb 4 oz", "20", "16", "12",
     "101.00"},
    {"shop-13-packing-slip-us-to-canada.txt", kImperial, "Canada", "M5H 1A1", "1 lb 14 oz", "13",
     "8", "5", "139.99"},
    {"shop-14-request-france.txt", kMetric, "France", "33000", "4.5", "40", "30", "30", "250.00"},
    {"shop-15-marketplace-order-us.txt", kImperial, "USA", "33139", "2 lb 6 oz", nullptr, nullptr,
     nullptr, "55.98"},
    {"shop-16-sale-html-copy-us.txt", kImperial, "USA", "04101", nullptr, nullptr, nullptr, nullptr,
     "44.50"},
    {"shop-17-confirmation-html-copy-canada.txt", kMetric, "Canada", "M5B 2H1", "0.85", nullptr,
     nullptr, nullptr, "84.00"},
    {"shop-18-label-request-us.txt", kMetric, "USA", "06103", "1.00", "25.40", "20.32", "10.16",
     "45.00"},
    {"shop-19-commercial-invoice-france.txt", kImperial, "France", "75019", "53 lb 15 oz", "19.69",
     "17.72", "23.62", "1249.00"},
    {"shop-20-packing-list-caps.txt", kImperial, "USA", "90014", "1 lb 5 oz", nullptr, nullptr,
     nullptr, nullptr},
    {"shop-21-request-envelope.txt", kImperial, "USA", "10001", "0 lb 10 oz", "10", "7", "1",
     "24.00"},
    {"shop-22-invoice-germany.txt", kMetric, "Germany", "50667", "1.45", nullptr, nullptr, nullptr,
     "88.90"},
    {"shop-23-despatch-note-uk.txt", kImperial, "United Kingdom", "LE1 5WW", "4 lb 7 oz", "17.72",
     "13.78", "4.72", "68.00"},
    {"shop-24-sold-notice-canada.txt", kImperial, "Canada", "A1C 1A5", "22 lb 0 oz", "36", "24",
     "40", "320.00"},
    {"shop-25-shipment-table-copy.txt", kImperial, "USA", "60614", "2 lb 8 oz", "4", "10", "14",
     "75.00"},
    {"shop-26-label-request-canada.txt", kMetric, "Canada", "G1K 3V8", "2.50", "15.24", "30.48",
     "40.64", "99.50"},
    {"shop-27-request-us-to-germany.txt", kImperial, "Germany", "80331", "6 lb 10 oz", "15.75",
     "11.81", "7.87", "150.00"},
    {"shop-28-confirmation-item-weights.txt", kImperial, "USA", "92109", "7 lb 12 oz", "14", "12",
     "8", "75.00"},
    {"shop-29-web-order-phone.txt", kImperial, "USA", "10118", "2 lb 0 oz", "38", "4", "4",
     "120.00"},
    {"shop-30-request-germany.txt", kMetric, "Germany", "20095", "2.8", "50", "40", "30", "75.50"},
    {"shop-31-sold-notice-france.txt", kMetric, "France", "69002", "1.8", nullptr, nullptr, nullptr,
     "45.00"},
    {"shop-32-sold-notice-item-weight.txt", kImperial, "USA", "83701-0889", "16 lb 4 oz", "15",
     "15", "10", "64.99"},
    {"shop-33-proforma-uk-to-us.txt", kImperial, "USA", "60610", "8 lb 4 oz", "13.78", "9.84",
     "7.87", "180.00"},
};

// Maps an empty string to nullopt, so a box the grab emptied counts the same as one it never
// wrote, and both match a nullptr expectation.
std::optional<std::string> box(const std::optional<std::string>& text)
{
    return text && !text->empty() ? text : std::nullopt;
}

// Metric weight is compared as written. Imperial pounds and ounces are joined, with "0" for a
// missing half: pounds "6", ounces empty gives "6 lb 0 oz"; both missing gives nullopt.
std::optional<std::string> weightOf(const GrabbedForm& form, bool metric)
{
    if (metric)
        return box(form.weight);
    if (!box(form.weight) && !box(form.ounces))
        return std::nullopt;
    return box(form.weight).value_or("0") + " lb " + box(form.ounces).value_or("0") + " oz";
}

class ShopOrderCorpus : public testing::Test
{
protected:
    // Reads the country list once for the whole suite; every test in it shares s_countries.
    static void SetUpTestSuite()
    {
        s_countries = CountryList::readFile(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE));
    }

    // Returns an empty string when the seed cannot be opened, which the test reports by file name
    // instead of grabbing from nothing.
    static std::string readSeed(const char* file)
    {
        QFile seed(QStringLiteral(QUOTERA_SOURCE_DIR "/fuzz/corpus/fuzz_grab/") +
                   QString::fromLatin1(file));
        return seed.open(QIODevice::ReadOnly) ? seed.readAll().toStdString() : std::string();
    }

    static inline CountryList s_countries;
};

TEST_F(ShopOrderCorpus, EveryFieldComesOutAsTheTextStatesIt)
{
    // Guards against the table shrinking to fewer than 30 orders.
    ASSERT_GE(std::size(kOrders), 30u);
    int right = 0;
    int total = 0;
    const ClipboardGrab grab(s_countries);
    for (const ShopOrder& order : kOrders) {
        const std::string text = readSeed(order.file);
        ASSERT_FALSE(text.empty()) << order.file;
        GrabSettings settings;
        settings.metric = order.metric;
        // Run without a prior selection, so any country found comes from the text alone.
        const GrabbedForm form = grab.run(text, settings);
        // Turns the selected index into its entry's name so it can be compared with the table's
        // country text.
        const std::optional<std::string> country =
            form.country ? std::optional<std::string>(
                               s_countries.entries()[*form.country].name.toStdString())
                         : std::nullopt;
        // Each field's label with its expected text and the grabbed value, as converted by box or
        // weightOf.
        const std::pair<const char*, std::pair<const char*, std::optional<std::string>>> fields[] =
            {{"country", {order.country, country}},
             {"zip", {order.zip, box(form.postCode)}},
             {"weight", {order.weight, weightOf(form, order.metric)}},
             {"height", {order.height, box(form.height)}},
             {"width", {order.width, box(form.width)}},
             {"length", {order.length, box(form.length)}},
             {"value", {order.value, box(form.value)}}};
        for (const auto& [name, field] : fields) {
            const auto& [expected, grabbed] = field;
            // A field neither stated nor grabbed is left out of the tally; one grabbed where
            // nullptr is expected still counts and fails.
            if (!expected && !grabbed)
                continue;
            ++total;
            const std::optional<std::string> wanted =
                expected ? std::optional<std::string>(expected) : std::nullopt;
            // Compared as strings, so "1" and "1.00" differ.
            if (wanted == grabbed)
                ++right;
            else
                ADD_FAILURE() << order.file << ": " << name << " is "
                              << grabbed.value_or("(left alone)") << ", the text states "
                              << wanted.value_or("nothing");
        }
    }
    // The tally sums over all orders, giving the share of fields right even when some fail.
    std::printf("shop order corpus: %d of %d fields right\n", right, total);
}

} // namespace
