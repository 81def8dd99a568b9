/*
 * Checks how encodeForm turns typed form values into a RateQuery. Weights become grams and sizes
 * millimetres, cut toward zero. The typed address is placed as destination or origin against the
 * home post code and country. Values too large for a 32-bit field must leave the request failing
 * isCompleteRequest. The file also checks that SetQuoteText cuts text to a fixed field with a
 * terminator, that a copied or assigned RateQuery keeps every field after its source is changed
 * and destroyed, and that a new RateQuery starts empty.
 */
#include "record/FormValues.h"
#include <quotera/rate_query.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

// Builds an imperial form to Canada with the same size on all three sides, so one expected
// millimetre value covers length, height and width.
FormValues imperial(int pounds, int ounces, double inches)
{
    FormValues form;
    form.pounds = pounds;
    form.ounces = ounces;
    form.length = form.height = form.width = inches;
    form.country = "Canada";
    return form;
}

// The metric counterpart: a form to Canada weighed in kilograms, with all three sides in
// centimetres.
FormValues metric(double kilograms, double centimetres)
{
    FormValues form;
    form.metric = true;
    form.kilograms = kilograms;
    form.length = form.height = form.width = centimetres;
    form.country = "Canada";
    return form;
}

// weightGrams and lengthMm are the expected encoded values, and lengthMm is expected for every
// side.
struct EncodingCase
{
    const char* name;
    FormValues form;
    std::int32_t weightGrams;
    std::int32_t lengthMm;
};

class FormEncoding : public testing::TestWithParam<EncodingCase>
{
};

// Sizes at 25.4 mm to the inch: 10.9 in is 276.86 mm, cut to 276. 30 cm is 300 mm. -0.0019 kg is
// -1.9 g, giving -1, and -1.29 cm is -12.9 mm, giving -12, so negatives are cut toward zero, not
// rounded down.
TEST_P(FormEncoding, CutsTowardZero)
{
    RateQuery query;
    // Only sizes are checked here, so the home post code is empty and the home country is "USA".
    encodeForm(GetParam().form, "", "USA", &query);
    EXPECT_EQ(query.weight, GetParam().weightGrams);
    EXPECT_EQ(query.length, GetParam().lengthMm);
    EXPECT_EQ(query.height, GetParam().lengthMm);
    EXPECT_EQ(query.width, GetParam().lengthMm);
}

INSTANTIATE_TEST_SUITE_P(
    Units, FormEncoding,
    testing::Values(EncodingCase{"OnePoundIs454Grams", imperial(1, 0, 10.9), 454, 276},
                    EncodingCase{"OuncesAddToPounds", imperial(2, 3, 1.0), 994, 25},
                    EncodingCase{"TwoKilograms", metric(2.0, 30.0), 2000, 300},
                    EncodingCase{"FractionsOfAGramAreCut", metric(0.0004, 0.09), 0, 0},
                    EncodingCase{"NegativeCutsTowardZero", metric(-0.0019, -1.29), -1, -12}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

// The typed country and post code become the destination. The two home arguments, post code then
// country, become the origin.
TEST(FormEncodingFields, FillsTheRequestFromFormAndHome)
{
    FormValues form = metric(1.5, 20.0);
    form.itemName = "Books";
    form.postCode = "K1A 0B1";
    form.declaredValue = 49.99;
    RateQuery query;
    encodeForm(form, "10001", "USA", &query);
    EXPECT_EQ(query.itemName, "Books");
    EXPECT_EQ(query.toCountry, "Canada");
    EXPECT_EQ(query.toPostCode, "K1A 0B1");
    EXPECT_EQ(query.fromCountry, "USA");
    EXPECT_EQ(query.fromPostCode, "10001");
    EXPECT_DOUBLE_EQ(query.declaredValue, 49.99);
}

TEST(FormEncodingFields, DirectionToggleMakesHomeTheDestination)
{
    FormValues form = metric(1.0, 10.0);
    form.postCode = "K1A 0B1";
    // typedIsOrigin swaps the roles: the typed address becomes the origin and the home address the
    // destination.
    form.typedIsOrigin = true;
    RateQuery query;
    encodeForm(form, "10001", "USA", &query);
    EXPECT_EQ(query.toCountry, "USA");
    EXPECT_EQ(query.toPostCode, "10001");
    EXPECT_EQ(query.fromCountry, "Canada");
    EXPECT_EQ(query.fromPostCode, "K1A 0B1");
}

// An empty home country is carried through as an empty fromCountry, not filled in.
TEST(FormEncodingFields, UnsetHomeCountryReachesModulesEmpty)
{
    RateQuery query;
    encodeForm(metric(1.0, 10.0), "", "", &query);
    EXPECT_EQ(query.fromCountry, "");
}

// isCompleteRequest needs a positive weight (0.0004 kg encodes to 0 g and fails). Each of the
// three sizes must be nonzero, and there must be a destination country.
TEST(RequestCheck, NeedsWeightDimensionsAndDestination)
{
    RateQuery complete;
    encodeForm(metric(1.0, 10.0), "", "USA", &complete);
    EXPECT_TRUE(isCompleteRequest(complete));

    RateQuery tooLight;
    encodeForm(metric(0.0004, 10.0), "", "USA", &tooLight);
    EXPECT_FALSE(isCompleteRequest(tooLight));

    // A pointer to member lets one loop zero each side in turn on its own copy of the complete
    // request.
    for (std::int32_t RateQuery::*field :
         {&RateQuery::length, &RateQuery::height, &RateQuery::width}) {
        RateQuery flat = complete;
        flat.*field = 0;
        EXPECT_FALSE(isCompleteRequest(flat));
    }
    RateQuery nowhere = complete;
    nowhere.toCountry.clear();
    EXPECT_FALSE(isCompleteRequest(nowhere));
}

// Any amount whose grams or millimetres do not fit a signed 32-bit field, or that is NaN or
// infinite, must leave the request incomplete. For example, 2,147,484 kg is 2,147,484,000 g, just
// past 2,147,483,647.
TEST(RequestCheck, ValuesWithoutA32BitSizeMakeNoCompleteRequest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* what;
        FormValues form;
    } cases[] = {
        {"3,000,000 kg", metric(3'000'000.0, 10.0)},
        {"-3,000,000 kg", metric(-3'000'000.0, 10.0)},
        {"2,147,484 kg", metric(2'147'484.0, 10.0)},
        {"NaN kg", metric(nan, 10.0)},
        {"infinite kg", metric(infinity, 10.0)},
        {"300,000 km", metric(1.0, 3e10)},
        {"NaN cm", metric(1.0, nan)},
        {"minus infinite cm", metric(1.0, -infinity)},
        {"5,000,000 lb", imperial(5'000'000, 0, 10.0)},
        {"most ounces", imperial(0, std::numeric_limits<int>::max(), 10.0)},
        {"1e300 in", imperial(1, 0, 1e300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh query for each case, so no field carries over from the case before.
        RateQuery query;
        encodeForm(c.form, "", "USA", &query);
        EXPECT_FALSE(isCompleteRequest(query));
        // Nothing wrapped around to a size that would pass elsewhere.
        for (std::int32_t value : {query.weight, query.length, query.height, query.width})
            EXPECT_TRUE(value == 0 || (value > 0 && value < 1'000'000)) << value;
    }

    // The largest values still in range: 2,147,483 kg encodes to 2,147,483,000 g and 214,748,364
    // cm to 2,147,483,640 mm. Both sit just under 2,147,483,647, and they pass.
    RateQuery largest;
    encodeForm(metric(2'147'483.0, 214'748'364.0), "", "USA", &largest);
    EXPECT_EQ(largest.weight, 2'147'483'000);
    EXPECT_EQ(largest.length, 2'147'483'640);
    EXPECT_TRUE(isCompleteRequest(largest));
}

// SetQuoteText keeps only what fits before the terminator it writes. 40 characters in serviceName
// keep 31, so that field holds 32 bytes. 600 characters in detailLink keep 511.
TEST(QuoteSlot, LongTextIsCutToItsFieldWithTerminator)
{
    RateQuery query;
    const std::string forty(40, 'x');
    SetQuoteText(query.quote.serviceName, forty);
    EXPECT_EQ(std::string(query.quote.serviceName), std::string(31, 'x'));
    EXPECT_EQ(query.quote.serviceName[31], '\0');

    const std::string thirtyOne(31, 'y');
    // 31 characters exactly fill transitTime's text part and are kept whole.
    SetQuoteText(query.quote.transitTime, thirtyOne);
    EXPECT_EQ(std::string(query.quote.transitTime), thirtyOne);

    SetQuoteText(query.quote.detailLink, std::string(600, 'z'));
    EXPECT_EQ(std::strlen(query.quote.detailLink), 511u);

    // A null text leaves the field as an empty string.
    SetQuoteText(query.quote.extrasText, nullptr);
    EXPECT_EQ(query.quote.extrasText[0], '\0');
}

// Every field set, each to a value that tells records apart by their tag.
RateQuery everyFieldSet(const std::string& tag, std::int32_t number)
{
    RateQuery record;
    record.itemName = "item " + tag;
    // The sizes and costs are offset from number, so a value copied into the wrong field would
    // differ from the expected one.
    record.weight = number;
    record.length = number + 1;
    record.height = number + 2;
    record.width = number + 3;
    record.toPostCode = "to " + tag;
    record.fromPostCode = "from " + tag;
    record.toCountry = "country " + tag;
    record.fromCountry = "origin " + tag;
    record.declaredValue = number + 0.5;
    // Never followed: only compared.
    record.moduleHandle = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000 + number));
    SetQuoteText(record.quote.serviceName, ("service " + tag).c_str());
    SetQuoteText(record.quote.transitTime, ("time " + tag).c_str());
    SetQuoteText(record.quote.extrasText, ("extras " + tag).c_str());
    SetQuoteText(record.quote.detailLink, ("http://rates.example/d?" + tag).c_str());
    SetQuoteText(record.quote.queryLink, ("http://rates.example/q?" + tag).c_str());
    record.quote.shipCost = number + 0.25;
    record.quote.insuranceCost = number + 0.75;
    record.quote.extrasCost = number + 0.125;
    return record;
}

// The quote texts are char arrays, so EXPECT_STREQ compares their contents rather than their
// addresses.
void expectSameFields(const RateQuery& actual, const RateQuery& expected)
{
    EXPECT_EQ(actual.itemName, expected.itemName);
    EXPECT_EQ(actual.weight, expected.weight);
    EXPECT_EQ(actual.length, expected.length);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.toPostCode, expected.toPostCode);
    EXPECT_EQ(actual.fromPostCode, expected.fromPostCode);
    EXPECT_EQ(actual.toCountry, expected.toCountry);
    EXPECT_EQ(actual.fromCountry, expected.fromCountry);
    EXPECT_EQ(actual.declaredValue, expected.declaredValue);
    EXPECT_EQ(actual.moduleHandle, expected.moduleHandle);
    EXPECT_STREQ(actual.quote.serviceName, expected.quote.serviceName);
    EXPECT_STREQ(actual.quote.transitTime, expected.quote.transitTime);
    EXPECT_STREQ(actual.quote.extrasText, expected.quote.extrasText);
    EXPECT_STREQ(actual.quote.detailLink, expected.quote.detailLink);
    EXPECT_STREQ(actual.quote.queryLink, expected.quote.queryLink);
    EXPECT_EQ(actual.quote.shipCost, expected.quote.shipCost);
    EXPECT_EQ(actual.quote.insuranceCost, expected.quote.insuranceCost);
    EXPECT_EQ(actual.quote.extrasCost, expected.quote.extrasCost);
}

// A row's record copy and a worker's copy must hold every field and share nothing with the
// record they came from: it is changed for the next quote, or destroyed, while they live on.
TEST(RecordCopy, CopyAndAssignmentTakeEveryFieldAndOutliveTheOriginal)
{
    const RateQuery expected = everyFieldSet("a", 10);
    // On the heap so that reset() really destroys the source. A copy sharing its storage would
    // then read overwritten or freed data.
    auto original = std::make_unique<RateQuery>(expected);
    const RateQuery copied(*original);
    RateQuery assigned = everyFieldSet("b", 20);
    // Assigned over a record already holding "b" values, so any field that assignment skipped
    // would still show "b".
    assigned = *original;
    *original = everyFieldSet("c", 30);
    original.reset();

    expectSameFields(copied, expected);
    expectSameFields(assigned, expected);
}

// A default RateQuery has zero weight, empty quote texts, zero cost and a null moduleHandle.
TEST(NewRecord, StartsEmpty)
{
    const RateQuery query;
    EXPECT_EQ(query.weight, 0);
    EXPECT_EQ(query.quote.serviceName[0], '\0');
    EXPECT_EQ(query.quote.detailLink[0], '\0');
    EXPECT_EQ(query.quote.shipCost, 0.0);
    EXPECT_EQ(query.moduleHandle, nullptr);
}

} // namespace
