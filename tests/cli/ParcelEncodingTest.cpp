// Command-line units into the record's grams and millimetres, and every way a value is refused.
#include "cli/CliArguments.h"
#include "cli/ParcelEncoder.h"

#include <gtest/gtest.h>

namespace {

// Every case shares the country "USA", a height of "1cm" and a width of "1in", so each good case
// expects height 10 and width 25; the good cases pass an empty value, so an empty --value is
// accepted.
CliArguments parcel(const char* weight, const char* length, const char* value = "")
{
    CliArguments arguments;
    arguments.country = QStringLiteral("USA");
    arguments.weight = QString::fromUtf8(weight);
    arguments.length = QString::fromUtf8(length);
    arguments.height = QStringLiteral("1cm");
    arguments.width = QStringLiteral("1in");
    arguments.value = QString::fromUtf8(value);
    return arguments;
}

struct GoodCase
{
    const char* weight;
    const char* length;
    std::int32_t weightGrams;
    std::int32_t lengthMm;
};

// 28.41 g to the ounce and 25.4 mm to the inch, each product cut toward zero.
const GoodCase kGoodCases[] = {
    {"2lb3oz", "10in", 994, 254}, // 35 oz = 994.35 g
    {"1lb", "10.9in", 454, 276},  // 454.56 g, 276.86 mm
    {"3oz", "25.5cm", 85, 255},   // 85.23 g
    {"0lb20oz", "1IN", 568, 25},  // more than a pound of ounces, as the form allows
    {"1.5kg", "10in", 1500, 254}, // kilograms with inches: each value in its own unit
    {"500g", "12CM", 500, 120},
    {"500.9g", ".5cm", 500, 5}, // grams are the record's unit: only the fraction is cut
    {"0.0004kg", "1cm", 0, 10}, // cut to 0 g: encodes, and the completeness check refuses it
    {"2LB", "3.cm", 909, 30},   // 909.12 g
    // Values whose plain conversion into the other system's unit would lose a unit when cut
    {"1001g", "1.3cm", 1001, 13},
    {"1lb", "1.3cm", 454, 13},
    {"2lb3oz", "0.8cm", 994, 8},
    // Decimal pounds up to the next whole ounce, never lighter than typed
    {"2.5lb", "1in", 1136, 25},   // 2lb8oz = 40 oz
    {"3.2lb", "1in", 1477, 25},   // 51.2 oz up to 52
    {"0.01lb1oz", "1in", 56, 25}, // 1.16 oz up to 2
    {"2lbs", "1in", 909, 25},
};

// The addresses stay fixed for every case, so only the typed sizes vary from one case to the next.
TEST(ParcelEncoding, ConvertsEachUnitAsTheFormDoes)
{
    for (const GoodCase& c : kGoodCases) {
        SCOPED_TRACE(testing::Message() << c.weight << " " << c.length);
        RateQuery query;
        QString error;
        // ASSERT ends the whole test at the first refused case, since a failed encode leaves no
        // sizes worth comparing; the streamed error shows the reason.
        ASSERT_TRUE(ParcelEncoder::encode(parcel(c.weight, c.length), "Canada", "10001", "USA",
                                          &query, &error))
            << error.toStdString();
        EXPECT_EQ(query.weight, c.weightGrams);
        EXPECT_EQ(query.length, c.lengthMm);
        // "1cm" is exactly 10 mm, and "1in" is 25.4 mm cut to 25; both are the same for every
        // case.
        EXPECT_EQ(query.height, 10);
        EXPECT_EQ(query.width, 25);
    }
}

// One refused input; each case makes just one field wrong, so the message must name that field's
// option.
struct BadCase
{
    const char* weight;
    const char* length;
    const char* value;
    const char* option;  // the option the message names
    const char* keyword; // what the message says is wrong
};

// Overflowing sizes are refused as too large: "3000000kg" is 3,000,000,000 g and "999999999cm" is
// 9,999,999,990 mm, both above the 2,147,483,647 a std::int32_t holds. A trailing point is refused
// in a weight ("2.lb"), though a length with one ("3.cm") is accepted above.
const BadCase kBadCases[] = {
    {"", "1in", "", "--weight", "not a number"},
    {"2", "1in", "", "--weight", "with a unit"},
    {"kg", "1in", "", "--weight", "not a number"},
    {"-1kg", "1in", "", "--weight", "negative"},
    {"99999999999.5lb", "1in", "", "--weight", "too large"},
    {"2.lb", "1in", "", "--weight", "not a number"},
    {"1,5kg", "1in", "", "--weight", "not a number"},
    {"nankg", "1in", "", "--weight", "not a number"},
    {"infkg", "1in", "", "--weight", "not a number"},
    {"1e3g", "1in", "", "--weight", "not a number"},
    {"2kg3", "1in", "", "--weight", "not a number"},
    {"3oz2lb", "1in", "", "--weight", "not a number"},
    {"99999999999lb", "1in", "", "--weight", "too large"},
    {"3000000kg", "1in", "", "--weight", "too large"},
    {"1kg", "10", "", "--length", "with a unit"},
    {"1kg", "10ft", "", "--length", "not a number"},
    {"1kg", "-10in", "", "--length", "negative"},
    {"1kg", "1in 2", "", "--length", "not a number"},
    {"1kg", "999999999cm", "", "--length", "too large"},
    {"1kg", "1in", "-5", "--value", "negative"},
    {"1kg", "1in", "12$", "--value", "not a number"},
    {"1kg", "1in", "nan", "--value", "not a number"},
    // A trailing line break is trailing text, and the reason quoting it stays on one line.
    {"\n", "1in", "", "--weight", "not a number"},
    {"2lb\n", "1in", "", "--weight", "not a number"},
    {"1kg\r\n", "1in", "", "--weight", "not a number"},
    {"1kg", "10in\n", "", "--length", "not a number"},
    {"1kg", "1in", "12.50\n", "--value", "not a number"},
};

// The addresses are passed empty, since each case is expected to fail on its parcel fields alone.
TEST(ParcelEncoding, RefusesWithAReasonNamingTheOption)
{
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(testing::Message() << c.weight << " " << c.length << " " << c.value);
        RateQuery query;
        QString error;
        // EXPECT rather than ASSERT, so every case is tried and each wrong outcome is reported.
        EXPECT_FALSE(ParcelEncoder::encode(parcel(c.weight, c.length, c.value), "Canada", "", "",
                                           &query, &error));
        // The reason must start with the option, such as "--weight", and contain the keyword.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.option))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.keyword))) << error.toStdString();
        // The message must stay on one line even when the refused text ends in "\n" or "\r\n", as
        // in the last cases.
        EXPECT_FALSE(error.contains(QLatin1Char('\n')));
    }
}

// The second argument, not the typed --to text, becomes the typed address's country:
// arguments.country is "USA", yet toCountry comes out "Canada".
TEST(ParcelEncoding, FillsTheAddressesAndSwapsThemForTheOtherDirection)
{
    CliArguments arguments = parcel("1kg", "1in", "49.99");
    arguments.postCode = QStringLiteral("K1A 0B1");
    RateQuery query;
    QString error;
    // With typedIsOrigin left false, the typed country and post code form the destination and the
    // other pair forms the origin.
    ASSERT_TRUE(ParcelEncoder::encode(arguments, "Canada", "10001", "USA", &query, &error));
    EXPECT_EQ(query.toCountry, "Canada");
    EXPECT_EQ(query.toPostCode, "K1A 0B1");
    EXPECT_EQ(query.fromCountry, "USA");
    EXPECT_EQ(query.fromPostCode, "10001");
    // The value text "49.99" is read into a double.
    EXPECT_DOUBLE_EQ(query.declaredValue, 49.99);

    // The same query is encoded again and all four address fields are checked afterwards, so
    // encode must write each of them instead of keeping the earlier ones.
    arguments.typedIsOrigin = true;
    ASSERT_TRUE(ParcelEncoder::encode(arguments, "Canada", "10001", "USA", &query, &error));
    EXPECT_EQ(query.fromCountry, "Canada");
    EXPECT_EQ(query.fromPostCode, "K1A 0B1");
    EXPECT_EQ(query.toCountry, "USA");
    EXPECT_EQ(query.toPostCode, "10001");
}

// "--to=can" and "--height 2cm" show the joined and the separate forms; "--from" and "--verbose"
// are flags that take no value, and the country stays as typed, "can".
TEST(CliArgumentsParsing, ReadsBothOptionFormsAndRefusesWhatIsWrong)
{
    QString error;
    const std::optional<CliArguments> parsed = CliArguments::parse(
        {QStringLiteral("--to=can"), QStringLiteral("--weight"), QStringLiteral("1kg"),
         QStringLiteral("--length=1cm"), QStringLiteral("--height"), QStringLiteral("2cm"),
         QStringLiteral("--width"), QStringLiteral("3cm"), QStringLiteral("--from"),
         QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--verbose")},
        &error);
    // ASSERT, because the field checks below dereference the optional.
    ASSERT_TRUE(parsed) << error.toStdString();
    EXPECT_EQ(parsed->country, QStringLiteral("can"));
    EXPECT_EQ(parsed->length, QStringLiteral("1cm"));
    EXPECT_EQ(parsed->height, QStringLiteral("2cm"));
    EXPECT_TRUE(parsed->typedIsOrigin);
    EXPECT_TRUE(parsed->verbose);
    EXPECT_EQ(parsed->format, CliArguments::Format::Json);

    // The five options that must all be present; each refused case removes one pair from this list
    // or appends one wrong option.
    const QStringList complete{QStringLiteral("--to"),     QStringLiteral("us"),
                               QStringLiteral("--weight"), QStringLiteral("1kg"),
                               QStringLiteral("--length"), QStringLiteral("1cm"),
                               QStringLiteral("--height"), QStringLiteral("1cm"),
                               QStringLiteral("--width"),  QStringLiteral("1cm")};
    // complete.mid(2) drops "--to us" and complete.mid(0, 8) drops "--width 1cm"; a value joined
    // to the --from flag makes the whole word an unknown option.
    const struct
    {
        QStringList arguments;
        const char* keyword;
    } refused[] = {
        {complete.mid(2), "--to is required"},
        {complete.mid(0, 8), "--width is required"},
        {complete + QStringList{QStringLiteral("--zip")}, "--zip needs a value"},
        {complete + QStringList{QStringLiteral("--format"), QStringLiteral("xml")}, "xml"},
        {complete + QStringList{QStringLiteral("--colour")}, "unknown option --colour"},
        {complete + QStringList{QStringLiteral("--from=1")}, "unknown option --from=1"},
    };
    // One error string serves every case; because each keyword differs, a message left over from
    // an earlier case could not satisfy a later one.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.keyword);
        EXPECT_FALSE(CliArguments::parse(c.arguments, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.keyword))) << error.toStdString();
    }
}

} // namespace
