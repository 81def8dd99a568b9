#include "grab/GrabWeight.h"

#include "grab/GrabNumber.h"
#include "units/ShippingUnits.h"

#include <cmath>
#include <optional>

namespace {

// A weight as written: a number, its unit, and after pounds the ounces that may follow
// ("3 lb 4 oz"). Groups: 1 the number, 2 the unit, 3 the ounces after pounds.
const std::string kWeight =
    R"re((\d+(?:[.,]\d+)*)[ \t]*((?i)lbs?|pounds?|oz|ounces?|kgs?|kilo(?:gram(?:me)?s?|s)?|g|)re"
    R"re(gr|grams?|gramm(?:es)?)\b(?:[ \t,]*(?i:and[ \t]+)?(\d+(?:[.,]\d+)?)[ \t]*(?i:oz|ounces?)\b)?)re";
// The weight a label gives: "Weight:", "Shipping weight", "Package weight", "Paketgewicht",
// "Poids du colis :", the number on the label's line or the next (a browser's copy of a table).
const std::string kLabelledWeight = R"re((?i)(?:\bweight|gewicht|\bpoids)[^\n\d]{0,30}?)re"
                                    R"re((?:\n[^\n\d]{0,10}?)?)re" +
                                    kWeight;

constexpr int kNumberGroup = 1;
constexpr int kUnitGroup = 2;
constexpr int kOuncesGroup = 3;

// The pound is taken as 454 g when pounds become kilograms, not 16 ounces of 28.41 g.
constexpr double kGramsPerPound = 454.0;
constexpr int kOuncesPerPound = 16;
// Beyond this no parcel weighs; such a number is not taken for a weight.
constexpr double kMostOunces = 16.0 * 1'000'000;

enum class Unit
{
    Pounds,
    Ounces,
    Kilograms,
    Grams,
};

struct WrittenWeight
{
    Unit unit;
    std::string number; // with a point for its decimals
    double amount;
    double ouncesAfterPounds;
};

Unit unitOf(std::string_view written)
{
    switch (written.empty() ? 'g' : std::tolower(static_cast<unsigned char>(written[0]))) {
    case 'l':
    case 'p':
        return Unit::Pounds;
    case 'o':
        return Unit::Ounces;
    case 'k':
        return Unit::Kilograms;
    default:
        return Unit::Grams;
    }
}

std::string groupText(const GrabText& text, const PatternMatch& match, int group)
{
    const PatternMatch::Span span = match.spans[static_cast<std::size_t>(group)];
    if (group >= match.result || span.start == PatternMatch::kNotTaken)
        return std::string();
    return std::string(text.text().substr(span.start, span.end - span.start));
}

std::optional<WrittenWeight> writtenWeight(const GrabText& text, const LabelPlaces& labels)
{
    const std::optional<PatternMatch> labelled =
        labels.firstMatch(text, LabelPlaces::Label::Weight, kLabelledWeight);
    const PatternMatch match = labelled ? *labelled : text.match(kWeight);
    if (match.result <= 0)
        return std::nullopt;
    WrittenWeight weight;
    weight.unit = unitOf(groupText(text, match, kUnitGroup));
    weight.number = GrabNumber::pointed(groupText(text, match, kNumberGroup));
    weight.amount = GrabNumber::read(weight.number);
    weight.ouncesAfterPounds =
        GrabNumber::read(GrabNumber::pointed(groupText(text, match, kOuncesGroup)));
    return weight;
}

double gramsOf(const WrittenWeight& weight)
{
    switch (weight.unit) {
    case Unit::Pounds:
        return weight.amount * kGramsPerPound +
               weight.ouncesAfterPounds * ShippingUnits::kGramsPerOunce;
    case Unit::Ounces:
        return weight.amount * ShippingUnits::kGramsPerOunce;
    case Unit::Kilograms:
        return weight.amount * ShippingUnits::kGramsPerKilogram;
    case Unit::Grams:
        break;
    }
    return weight.amount;
}

double ouncesOf(const WrittenWeight& weight)
{
    switch (weight.unit) {
    case Unit::Pounds:
        return weight.amount * kOuncesPerPound + weight.ouncesAfterPounds;
    case Unit::Ounces:
        return weight.amount;
    case Unit::Kilograms:
    case Unit::Grams:
        break;
    }
    return gramsOf(weight) / ShippingUnits::kGramsPerOunce;
}

void metricWeight(const WrittenWeight& weight, GrabbedForm& form)
{
    form.weight =
        weight.unit == Unit::Kilograms
            ? weight.number
            : GrabNumber::twoDecimalsUp(gramsOf(weight) / ShippingUnits::kGramsPerKilogram);
    form.dataFound = true;
}

// Whole pounds and ounces, rounded up to the next whole ounce: 3.2 lb is 3 lb 4 oz.
void imperialWeight(const WrittenWeight& weight, GrabbedForm& form)
{
    // A binary fraction a hair above the decimal one the text meant must not add an ounce.
    constexpr double kTolerance = 1e-6;
    const double ounces = std::ceil(ouncesOf(weight) - kTolerance);
    if (!(ounces <= kMostOunces))
        return;
    const auto wholeOunces = static_cast<int>(std::max(ounces, 0.0));
    form.weight = GrabNumber::whole(wholeOunces / kOuncesPerPound);
    form.ounces = GrabNumber::whole(wholeOunces % kOuncesPerPound);
    form.dataFound = true;
}

} // namespace

void GrabWeight(const GrabText& text, const LabelPlaces& labels, bool metric, GrabbedForm& form)
{
    const std::optional<WrittenWeight> weight = writtenWeight(text, labels);
    if (!weight)
        return;
    if (metric)
        metricWeight(*weight, form);
    else
        imperialWeight(*weight, form);
}
