// The status line's account of a grab: what was filled, in the form's units.
#include "grab/GrabSummary.h"

#include <gtest/gtest.h>

namespace {

// One case: the grabbed form, the country name as shown to the user, the unit system, and the
// exact status line; name becomes the test's suffix.
struct SummaryCase
{
    const char* name;
    GrabbedForm grabbed;
    const char* country;
    bool metric;
    const char* expected;
};

// Ounces is an empty string, so the expected "3 lb" shows that blank ounces are left out of the
// weight. Country index 3 is not looked up: the name comes from the case.
GrabbedForm everything()
{
    GrabbedForm form;
    form.country = 3;
    form.postCode = "K1A 0B1";
    form.weight = "3";
    form.ounces = "";
    form.height = "12";
    form.width = "10";
    form.length = "8";
    form.value = "49.95";
    form.dataFound = true;
    return form;
}

// Same form with ounces "4", which turns the weight into "3 lb 4 oz".
GrabbedForm withOunces()
{
    GrabbedForm form = everything();
    form.ounces = "4";
    return form;
}

// Zip and weight are empty strings, unlike never-written fields; CountryAlone expects only the
// country named.
GrabbedForm onlyCountry()
{
    GrabbedForm form;
    form.country = 0;
    form.postCode = "";
    form.weight = "";
    form.dataFound = true;
    return form;
}

// No country and a single side: the metric case expects "30 cm" with no "×" and no empty sides.
GrabbedForm weightAndOneSide()
{
    GrabbedForm form;
    form.weight = "1.5";
    form.length = "30";
    form.dataFound = true;
    return form;
}

class GrabSummaryTest : public ::testing::TestWithParam<SummaryCase>
{
};

TEST_P(GrabSummaryTest, NamesWhatWasFilled)
{
    const SummaryCase& c = GetParam();
    // The country's name goes in separately because text() gets only the form's index.
    EXPECT_EQ(GrabSummary::text(c.grabbed, QString::fromUtf8(c.country), c.metric),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Grabs, GrabSummaryTest,
    ::testing::Values(
        SummaryCase{"Everything", everything(), "Canada", false,
                    "From the clipboard: Canada, K1A 0B1, 3 lb, 12 × 10 × 8 in, 49.95"},
        SummaryCase{"PoundsAndOunces", withOunces(), "Canada", false,
                    "From the clipboard: Canada, K1A 0B1, 3 lb 4 oz, 12 × 10 × 8 in, 49.95"},
        // Emptied boxes are not named; the country is, as the one the text means.
        SummaryCase{"CountryAlone", onlyCountry(), "USA", false, "From the clipboard: USA"},
        SummaryCase{"MetricPartial", weightAndOneSide(), "", true,
                    "From the clipboard: 1.5 kg, 30 cm"},
        SummaryCase{"Nothing", GrabbedForm{}, "", false, "From the clipboard: nothing to fill in"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
