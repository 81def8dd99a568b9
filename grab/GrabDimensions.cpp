/*
 * Fills height, width and length. A size written whole, as WrittenSize finds it, wins outright.
 * Otherwise each side is tried in centimetres, labelled first and then described, and the sides
 * still missing are tried without a unit. The centimetre pass alone decides the unit of the whole
 * set, and every side is converted when that unit differs from the form's.
 */
#include "grab/GrabDimensions.h"

#include "grab/GrabNumber.h"
#include "grab/WrittenSize.h"
#include "units/ShippingUnits.h"

#include <array>
#include <optional>

namespace {

// Indexes into Dimensions. tryUnit walks them from kHeight to kLength, so the three must stay
// consecutive.
constexpr std::size_t kHeight = 0;
constexpr std::size_t kWidth = 1;
constexpr std::size_t kLength = 2;
using Dimensions = std::array<std::string, 3>; // height, width, length

// The tries of one unit for a size written alone, in the order height, width, length: a labelled
// number and a described one.
struct UnitTries
{
    std::array<const char*, 3> labelled;
    std::array<const char*, 3> described;
};

const UnitTries kCentimetres{
    {R"re(Height[^\d\n]{0,4}(\d+(?:\.\d+)?)\s*cm)re",
     R"re(Width[^\d\n]{0,4}(\d+(?:\.\d+)?)\s*cm)re",
     R"re(Length[^\d\n]{0,4}(\d+(?:\.\d+)?)\s*cm)re"},
    {R"re((\d+)\s*cm\s*high)re", R"re((\d+)\s*cm\s*wide)re", R"re((\d+)\s*cm\s*long)re"}};

// The described tries allow an inch mark after the number.
const UnitTries kNoUnit{
    {R"re(Height[^\d\n]{0,4}(\d+(?:\.\d+)?))re", R"re(Width[^\d\n]{0,4}(\d+(?:\.\d+)?))re",
     R"re(Length[^\d\n]{0,4}(\d+(?:\.\d+)?))re"},
    {R"re((\d+)\s*"?\s*high)re", R"re((\d+)\s*"?\s*wide)re", R"re((\d+)\s*"?\s*long)re"}};

// Fills the dimensions still empty.
void tryUnit(const GrabText& text, const UnitTries& tries, Dimensions& dimensions)
{
    for (std::size_t d = kHeight; d <= kLength; ++d) {
        std::string& dimension = dimensions[d];
        // A side already found, by the centimetre pass or by the labelled try, is kept. The
        // described try runs only when the labelled one found nothing.
        if (dimension.empty())
            dimension = text.capture(tries.labelled[d], 1);
        if (dimension.empty())
            dimension = text.capture(tries.described[d], 1);
    }
}

bool anyFound(const Dimensions& dimensions)
{
    return !dimensions[kHeight].empty() || !dimensions[kWidth].empty() ||
           !dimensions[kLength].empty();
}

std::string inFormUnits(const std::string& found, bool centimetres, bool metric)
{
    // Same unit on both sides: the captured digits pass through unchanged, and a side not found
    // stays empty.
    if (centimetres == metric)
        return found;
    // An empty side reads as 0 here, so in a converted set it becomes "0.00".
    const double value = GrabNumber::read(found);
    return GrabNumber::twoDecimals(centimetres ? value * ShippingUnits::kMillimetresPerCentimetre /
                                                     ShippingUnits::kMillimetresPerInch
                                               : value * ShippingUnits::kMillimetresPerInch /
                                                     ShippingUnits::kMillimetresPerCentimetre);
}

} // namespace

void GrabDimensions(const GrabText& text, const LabelPlaces& labels, bool metric, GrabbedForm& form)
{
    // Its three sides are converted by WrittenSize itself, and the per-side tries below are
    // skipped.
    if (const std::optional<WrittenSize> size = WrittenSize::find(text, labels)) {
        form.dataFound = true;
        form.height = size->inFormUnits(WrittenSize::Side::Height, metric);
        form.width = size->inFormUnits(WrittenSize::Side::Width, metric);
        form.length = size->inFormUnits(WrittenSize::Side::Length, metric);
        return;
    }
    Dimensions dimensions;
    tryUnit(text, kCentimetres, dimensions);
    // Taken before the unitless pass, so sides found there count as centimetres too: "Height: 5
    // cm" and "Width 4" give 5 and 4 centimetres.
    const bool centimetres = anyFound(dimensions);
    tryUnit(text, kNoUnit, dimensions);
    // With nothing found, all three boxes and dataFound stay as they were.
    if (!anyFound(dimensions))
        return;
    form.dataFound = true;
    form.height = inFormUnits(dimensions[kHeight], centimetres, metric);
    form.width = inFormUnits(dimensions[kWidth], centimetres, metric);
    form.length = inFormUnits(dimensions[kLength], centimetres, metric);
}
