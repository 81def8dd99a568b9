#include "modules/postal/EnvelopeFit.h"

#include "units/ShippingUnits.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Sizes typed in inches reach the module rounded to whole millimetres: a side typed as exactly
// the envelope's must still fit.
constexpr double kRoundingMm = 1.0;

bool within(std::int32_t sideMm, double limitInches)
{
    return sideMm <= limitInches * ShippingUnits::kMillimetresPerInch + kRoundingMm;
}

} // namespace

bool Envelope::holds(std::int32_t aMm, std::int32_t bMm, std::int32_t cMm) const
{
    std::array<std::int32_t, 3> sides{aMm, bMm, cMm};
    std::sort(sides.begin(), sides.end(), std::greater<>());
    return within(sides[0], longSideInches) && within(sides[1], shortSideInches) &&
           within(sides[2], kMaxThicknessInches);
}
