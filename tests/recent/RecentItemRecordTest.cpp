/*
 * Pins down the byte layout of one recent-item record and the form texts an item gives when it is
 * shown again. encode writes the name, country and postcode as NUL-padded fields of 20, 20 and 10
 * bytes, then the value, weight, height, length and width as little-endian numbers. decode reads
 * them back with each text cut as fitted cuts it. fromPostCode is set but not stored, so it comes
 * back empty. ItemFormTexts::of turns the stored grams, millimetres and value into texts in either
 * kilograms and centimetres or pounds, ounces and inches.
 */
#include "recent/RecentItemRecord.h"
#include "recent/ItemFormTexts.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <string>

namespace {

struct RecordCase
{
    const char* title;
    std::string name;
    std::string country;
    std::string postCode;
    QByteArray nameField;     // 20 bytes
    QByteArray countryField;  // 20 bytes
    QByteArray postCodeField; // 10 bytes
};

// Pads text with NUL bytes up to width, so text must not be longer than width.
QByteArray field(const char* text, int width)
{
    QByteArray bytes(text);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

// Numbers that show byte order and sign: value 1.5 (0x3FF8000000000000), weight -2, then
// 0x01020304, 0x7FFFFFFF and 1.
QByteArray numberFields()
{
    return QByteArray::fromHex("000000000000F83F"
                               "FEFFFFFF"
                               "04030201"
                               "FFFFFF7F"
                               "01000000");
}

class RecordLayout : public testing::TestWithParam<RecordCase>
{
};

TEST_P(RecordLayout, IsByteExactAndReadsBackCut)
{
    const RecordCase& c = GetParam();
    // Each number is chosen to show byte order or sign in the expected bytes. fromPostCode and
    // quote are set only to show that they are not written.
    RateQuery item;
    item.itemName = c.name;
    item.toCountry = c.country;
    item.toPostCode = c.postCode;
    item.declaredValue = 1.5;
    item.weight = -2;
    item.height = 0x01020304;
    item.length = 0x7FFFFFFF;
    item.width = 1;
    item.fromPostCode = "not stored";
    item.quote.shipCost = 9.0;

    const QByteArray expected = c.nameField + c.countryField + c.postCodeField + numberFields();
    // 20 + 20 + 10 text bytes plus 8 + 4 x 4 number bytes makes 74, the size of every record.
    ASSERT_EQ(expected.size(), RecentItemRecord::kSize);
    const QByteArray bytes = RecentItemRecord::encode(item);
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    RateQuery back;
    RecentItemRecord::decode(bytes.constData(), &back);
    // Texts come back as fitted cuts them, not as they were given, so an over-long name reads back
    // shorter.
    EXPECT_EQ(back.itemName, RecentItemRecord::fitted(c.name, 20));
    EXPECT_EQ(back.toCountry, RecentItemRecord::fitted(c.country, 20));
    EXPECT_EQ(back.toPostCode, RecentItemRecord::fitted(c.postCode, 10));
    EXPECT_EQ(back.declaredValue, 1.5);
    EXPECT_EQ(back.weight, -2);
    EXPECT_EQ(back.height, 0x01020304);
    EXPECT_EQ(back.length, 0x7FFFFFFF);
    EXPECT_EQ(back.width, 1);
    EXPECT_TRUE(back.fromPostCode.empty());
}

// With "x" appended this is 25 bytes, five more than the 20-byte name field.
const std::string kTwentyFive = "Twenty-five characters!!";
// A cut at 20 bytes would split the tenth e-acute across bytes 20 and 21, so only 19 bytes are
// kept and the field ends in one NUL.
const std::string kAccents = "a\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                             "\xC3\xA9\xC3\xA9"; // "a" and ten e-acute: 21 bytes

// A text that fills its field is stored with no NUL. The postcode "123456789" followed by the
// 3-byte euro sign would need 12 of 10 bytes, so the whole sign is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLayout,
    testing::Values(RecordCase{"Short", "Box", "USA", "12345", field("Box", 20), field("USA", 20),
                               field("12345", 10)},
                    RecordCase{"Empty", "", "", "", field("", 20), field("", 20), field("", 10)},
                    RecordCase{"ExactWidthHasNoTerminator", "12345678901234567890",
                               "United Kingdom", "1234567890", QByteArray("12345678901234567890"),
                               field("United Kingdom", 20), QByteArray("1234567890")},
                    RecordCase{"OverLongIsCut", kTwentyFive + "x", "Bosnia and Herzegovina",
                               "12345-67890", QByteArray("Twenty-five characte"),
                               QByteArray("Bosnia and Herzegovi"), QByteArray("12345-6789")},
                    RecordCase{"CutNeverSplitsACharacter", kAccents, "\xC3\x96sterreich",
                               "123456789\xE2\x82\xAC", field(kAccents.substr(0, 19).c_str(), 20),
                               field("\xC3\x96sterreich", 20), field("123456789", 10)}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.title; });

struct FormCase
{
    const char* title;
    bool metric;
    std::int32_t grams;
    std::int32_t millimetres; // length; height and width follow +1 and +2
    double value;
    ItemFormTexts expected;
};

class ItemShownAgain : public testing::TestWithParam<FormCase>
{
};

TEST_P(ItemShownAgain, GivesTheFormsTexts)
{
    const FormCase& c = GetParam();
    RateQuery item;
    item.toPostCode = "K1A 0B1";
    item.weight = c.grams;
    item.length = c.millimetres;
    item.height = c.millimetres + 1;
    item.width = c.millimetres + 2;
    item.declaredValue = c.value;
    // With metric the weight shows as kilograms with three decimals and lengths in centimetres;
    // otherwise it is pounds and ounces with inches. The value always has two decimals.
    const ItemFormTexts texts = ItemFormTexts::of(item, c.metric);
    EXPECT_EQ(texts.postCode, "K1A 0B1");
    EXPECT_EQ(texts.weight, c.expected.weight);
    EXPECT_EQ(texts.ounces, c.expected.ounces);
    EXPECT_EQ(texts.length, c.expected.length);
    EXPECT_EQ(texts.height, c.expected.height);
    EXPECT_EQ(texts.width, c.expected.width);
    EXPECT_EQ(texts.value, c.expected.value);
}

// For length, 254, 255 and 256 mm give 10.0, 10.0 and 10.1 in, or 25.4, 25.5 and 25.6 cm. In
// metric the ounces text stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemShownAgain,
    testing::Values(
        // 1000 / 28.41 = 35.2 ounces: 2 lb 3 oz; 1.000 kg.
        FormCase{"Imperial1000g",
                 false,
                 1000,
                 254,
                 10.0,
                 {"", "2", "3", "10.0", "10.0", "10.1", "10.00"}},
        FormCase{"Metric1000g",
                 true,
                 1000,
                 254,
                 10.0,
                 {"", "1.000", "", "25.4", "25.5", "25.6", "10.00"}},
        // 454 g is 15.98 oz, which rounds up to a whole pound.
        FormCase{"OuncesRoundToNearest",
                 false,
                 454,
                 0,
                 0.0,
                 {"", "1", "0", "0.0", "0.0", "0.1", "0.00"}},
        // 440 g is 15.49 oz: 15, not 16.
        FormCase{"OuncesBelowHalfStay",
                 false,
                 440,
                 0,
                 0.0,
                 {"", "0", "15", "0.0", "0.0", "0.1", "0.00"}},
        // 2.675 is held as 2.67499..., which "%.2lf" shows as 2.67.
        FormCase{"ValueRoundsAsPrintf",
                 true,
                 1,
                 5,
                 2.675,
                 {"", "0.001", "", "0.5", "0.6", "0.7", "2.67"}},
        FormCase{"LargeValue",
                 true,
                 123456,
                 1000,
                 1234567.891,
                 {"", "123.456", "", "100.0", "100.1", "100.2", "1234567.89"}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.title; });

} // namespace
