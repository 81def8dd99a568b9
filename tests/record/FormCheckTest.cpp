// The check before a run: the first box that cannot be sent as typed, named by its caption.
#include "record/FormCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using Box = FormCheck::Box;

// A form that firstProblem accepts as it stands. Each case starts from it and changes only what it
// tests, so the box named is the one that change broke. Ounces and value stay empty here, and the
// Sendable case shows that passes.
FormCheck::Typed sendable()
{
    FormCheck::Typed typed;
    typed.country = QStringLiteral("Canada");
    // The expected texts show this caption as "To Country:", with the '&' left out.
    typed.countryCaption = QStringLiteral("To Co&untry:");
    typed.postCodeNeeded = true;
    typed.postCode = QStringLiteral("K1A 0B1");
    typed.postCodeCaption = QStringLiteral("To Post Code:");
    typed.weight = QStringLiteral("3");
    typed.length = QStringLiteral("12");
    typed.height = QStringLiteral("10");
    typed.width = QStringLiteral("8.5");
    return typed;
}

// One row of the table. name becomes the test's name and change edits the sendable form. box is
// the box expected to be named, or nullopt when the form should pass. text is the message expected
// with it and goes unused when box is empty.
struct CheckCase
{
    const char* name;
    std::function<void(FormCheck::Typed&)> change;
    std::optional<Box> box;
    const char* text;
};

class FormCheckTest : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(FormCheckTest, NamesTheFirstWrongBox)
{
    FormCheck::Typed typed = sendable();
    GetParam().change(typed);
    const std::optional<FormCheck::Problem> problem = FormCheck::firstProblem(typed);
    // ASSERT ends the test on a mismatch, so the box is dereferenced below only when both sides
    // have a value.
    ASSERT_EQ(problem.has_value(), GetParam().box.has_value());
    if (!problem)
        return;
    EXPECT_EQ(problem->box, *GetParam().box);
    EXPECT_EQ(problem->text, QString::fromUtf8(GetParam().text));
}

// The lambda at the end turns each row's name into the test's suffix, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormCheckTest,
    ::testing::Values(
        CheckCase{"Sendable", [](FormCheck::Typed&) {}, std::nullopt, ""},
        // What the carriers read as the typed number, units written after it included.
        CheckCase{"UnitsAfterNumbers",
                  [](FormCheck::Typed& t) {
                      // A leading space and a unit after the number are accepted: this reads as 3
                      // pounds, and the ounces as 4.
                      t.weight = QStringLiteral(" 3 lb");
                      t.ounces = QStringLiteral("4oz");
                      // A plain amount is accepted, while ValueWithCurrencySign shows that a
                      // leading '$' is not.
                      t.value = QStringLiteral("49.95");
                  },
                  std::nullopt, ""},
        CheckCase{"OuncesAlone",
                  [](FormCheck::Typed& t) {
                      // An empty weight with 12 ounces passes. In NoWeight, "0" with no ounces is
                      // reported as no weight, while "abc" in LettersInWeight gets the
                      // whole-number text instead.
                      t.weight.clear();
                      t.ounces = QStringLiteral("12");
                  },
                  std::nullopt, ""},
        CheckCase{"NoCountry", [](FormCheck::Typed& t) { t.country.clear(); }, Box::Country,
                  "To Country: choose a country in the list"},
        CheckCase{"NoPostCode", [](FormCheck::Typed& t) { t.postCode = QStringLiteral("  "); },
                  Box::PostCode, "To Post Code: enter the post code for Canada"},
        CheckCase{"NoZipCode",
                  [](FormCheck::Typed& t) {
                      // With "USA" the text says zip code where Canada's says post code. It opens
                      // with whatever caption is set, here a "From" one.
                      t.country = QStringLiteral("USA");
                      t.postCode.clear();
                      t.postCodeCaption = QStringLiteral("From Zip Code:");
                  },
                  Box::PostCode, "From Zip Code: enter the zip code for USA"},
        CheckCase{"ZipNotTakenWhole",
                  [](FormCheck::Typed& t) {
                      t.country = QStringLiteral("USA");
                      // The spaces around the code are trimmed in the quoted text, so " 1234567890
                      // " is shown as "1234567890".
                      t.postCode = QStringLiteral(" 1234567890 ");
                      // The code is present but marked as not fitting, so the text quotes it
                      // instead of asking for one.
                      t.postCodeFits = false;
                      t.postCodeCaption = QStringLiteral("To Zip Code:");
                  },
                  Box::PostCode, "To Zip Code: \"1234567890\" is not a zip code of USA"},
        CheckCase{"PostCodeNotNeeded",
                  [](FormCheck::Typed& t) {
                      // With postCodeNeeded false, an empty post code is not reported.
                      t.postCodeNeeded = false;
                      t.postCode.clear();
                  },
                  std::nullopt, ""},
        CheckCase{"LettersInWeight", [](FormCheck::Typed& t) { t.weight = QStringLiteral("abc"); },
                  Box::Weight, "Weight: enter a whole number of pounds"},
        CheckCase{"DecimalPounds", [](FormCheck::Typed& t) { t.weight = QStringLiteral("2.5"); },
                  Box::Weight, "Weight: enter a whole number of pounds"},
        CheckCase{"NegativeOunces", [](FormCheck::Typed& t) { t.ounces = QStringLiteral("-4"); },
                  Box::Ounces, "Ounces: enter a whole number of ounces"},
        CheckCase{"NoWeight", [](FormCheck::Typed& t) { t.weight = QStringLiteral("0"); },
                  Box::Weight, "Weight: enter the weight in pounds (and ounces)"},
        CheckCase{"MetricWeight",
                  [](FormCheck::Typed& t) {
                      // In metric mode a weight with no number gets the kilograms text, not the
                      // pounds text.
                      t.metric = true;
                      t.weight = QStringLiteral("kg");
                  },
                  Box::Weight, "Weight: enter the weight in kilograms, like 1.5"},
        CheckCase{"DecimalKilograms",
                  [](FormCheck::Typed& t) {
                      // Decimals pass in kilograms, though "2.5" is rejected as pounds in
                      // DecimalPounds.
                      t.metric = true;
                      t.weight = QStringLiteral("2.5");
                  },
                  std::nullopt, ""},
        CheckCase{"ValueWithCurrencySign",
                  [](FormCheck::Typed& t) { t.value = QStringLiteral("$100"); }, Box::Value,
                  "Value: enter an amount in figures, like 49.95, or leave it empty"},
        CheckCase{"NoHeight", [](FormCheck::Typed& t) { t.height.clear(); }, Box::Height,
                  "Height: enter the height in inches"},
        CheckCase{"MetricWidth",
                  [](FormCheck::Typed& t) {
                      // Sizes switch unit as well: this width text says centimetres, where
                      // NoHeight's text says inches.
                      t.metric = true;
                      t.width = QStringLiteral("wide");
                  },
                  Box::Width, "Width: enter the width in centimetres"},
        // In the tab order: the weight comes before the sizes.
        CheckCase{"FirstOfSeveral",
                  [](FormCheck::Typed& t) {
                      // Length is cleared too, yet only Weight is reported: firstProblem returns a
                      // single box, not a list.
                      t.length.clear();
                      t.weight = QStringLiteral("x");
                  },
                  Box::Weight, "Weight: enter a whole number of pounds"}),
    [](const auto& info) { return std::string(info.param.name); });

// isBlank ignores the chosen country, postCodeNeeded and text that is only whitespace. Any real
// content, even a single width, makes the form not blank.
TEST(FormCheckBlank, OnlyAFormWithNothingTypedIsBlank)
{
    FormCheck::Typed typed;
    typed.country = QStringLiteral("USA");
    typed.postCodeNeeded = true;
    EXPECT_TRUE(FormCheck::isBlank(typed));
    // A value made only of a space still counts as nothing typed.
    typed.value = QStringLiteral(" ");
    EXPECT_TRUE(FormCheck::isBlank(typed));
    typed.width = QStringLiteral("4");
    EXPECT_FALSE(FormCheck::isBlank(typed));
    // A fully typed form is of course not blank either.
    EXPECT_FALSE(FormCheck::isBlank(sendable()));
}

} // namespace
