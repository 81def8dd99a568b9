#include "grab/GrabDimensions.h"

#include "grab/GrabNumber.h"

#include <array>
#include <optional>

namespace {

constexpr std::size_t kHeight = 0;
constexpr std::size_t kWidth = 1;
constexpr std::size_t kLength = 2;
using Dimensions = std::array<std::string, 3>; // height, width, length

// The tries of one unit, in the order height, width, length: a labelled number, a described one,
// and that dimension's group of the three-number pattern.
struct UnitTries
{
    std::array<const char*, 3> labelled;
    std::array<const char*, 3> described;
    const char* threeNumbers;
};

const UnitTries kCentimetres{
    {R"re(Height.{0,4}(\d+)\s*cm)re", R"re(Width.{0,4}(\d+)\s*cm)re",
     R"re(Length.{0,4}(\d+)\s*cm)re"},
    {R"re((\d+)\s*cm\s*high)re", R"re((\d+)\s*cm\s*wide)re", R"re((\d+)\s*cm\s*long)re"},
    R"re((\d+)\s*cm\s*(x|by)\s*(\d+)\s*cm\s*(x|by)\s*(\d+)\s*cm)re"};

// The described tries allow an inch mark after the number.
const UnitTries kNoUnit{
    {R"re(Height.{0,4}(\d+))re", R"re(Width.{0,4}(\d+))re", R"re(Length.{0,4}(\d+))re"},
    {R"re((\d+)\s*"?\s*high)re", R"re((\d+)\s*"?\s*wide)re", R"re((\d+)\s*"?\s*long)re"},
    R"re((\d+)\s*(x|by)\s*(\d+)\s*(x|by)\s*(\d+))re"};

// The height, width and length groups of the three-number patterns.
constexpr std::array<int, 3> kThreeNumberGroups{1, 3, 5};

constexpr double kMillimetresPerCentimetre = 10.0;
constexpr double kMillimetresPerInch = 25.4;

// Fills the dimensions still empty. The three-number pattern is searched once for all three:
// the same search gives the same match each time.
void tryUnit(const GrabText& text, const UnitTries& tries, Dimensions& dimensions)
{
    std::optional<PatternMatch> threeNumbers;
    for (std::size_t d = kHeight; d <= kLength; ++d) {
        std::string& dimension = dimensions[d];
        if (dimension.empty())
            dimension = text.capture(tries.labelled[d], 1);
        if (dimension.empty())
            dimension = text.capture(tries.described[d], 1);
        if (dimension.empty()) {
            if (!threeNumbers)
                threeNumbers = text.match(tries.threeNumbers);
            dimension = threeNumbers->firstTaken(text.text(), kThreeNumberGroups[d]);
        }
    }
}

bool anyFound(const Dimensions& dimensions)
{
    return !dimensions[kHeight].empty() || !dimensions[kWidth].empty() ||
           !dimensions[kLength].empty();
}

std::string inFormUnits(const std::string& found, bool centimetres, bool metric)
{
    if (centimetres == metric)
        return found;
    const double value = GrabNumber::read(found);
    return GrabNumber::twoDecimals(centimetres
                                       ? value * kMillimetresPerCentimetre / kMillimetresPerInch
                                       : value * kMillimetresPerInch / kMillimetresPerCentimetre);
}

} // namespace

void GrabDimensions(const GrabText& text, bool metric, GrabbedForm& form)
{
    Dimensions dimensions;
    tryUnit(text, kCentimetres, dimensions);
    const bool centimetres = anyFound(dimensions);
    tryUnit(text, kNoUnit, dimensions);
    if (!anyFound(dimensions))
        return;
    form.dataFound = true;
    form.height = inFormUnits(dimensions[kHeight], centimetres, metric);
    form.width = inFormUnits(dimensions[kWidth], centimetres, metric);
    form.length = inFormUnits(dimensions[kLength], centimetres, metric);
}
