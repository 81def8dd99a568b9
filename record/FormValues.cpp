#include "record/FormValues.h"

#include "units/ShippingUnits.h"

#include <utility>

namespace {

constexpr double kGramsPerOunce = ShippingUnits::kGramsPerOunce;
constexpr double kMillimetresPerInch = ShippingUnits::kMillimetresPerInch;

// Cut toward zero, not rounded: 1 lb gives 454 g (454.56), 10.9 in gives 276 mm (276.86).
// A product with no whole 32-bit value (too large, NaN, infinite) gives 0, which no complete
// request holds: converting it would be undefined and could pass for a real size.
std::int32_t cut(double value)
{
    constexpr double kBelowMinimum = INT32_MIN - 1.0;
    constexpr double kAboveMaximum = INT32_MAX + 1.0;
    if (!(value > kBelowMinimum && value < kAboveMaximum))
        return 0;
    return static_cast<std::int32_t>(value);
}

} // namespace

void encodeForm(const FormValues& form, const std::string& homePostCode,
                const std::string& homeCountry, RateQuery* query)
{
    query->itemName = form.itemName;
    query->toCountry = form.country;
    if (form.metric) {
        query->weight = cut(form.kilograms * 1000.0);
        query->length = cut(form.length * 10.0);
        query->height = cut(form.height * 10.0);
        query->width = cut(form.width * 10.0);
    } else {
        query->weight = cut((form.pounds * 16.0 + form.ounces) * kGramsPerOunce);
        query->length = cut(form.length * kMillimetresPerInch);
        query->height = cut(form.height * kMillimetresPerInch);
        query->width = cut(form.width * kMillimetresPerInch);
    }
    query->declaredValue = form.declaredValue;
    query->toPostCode = form.postCode;
    query->fromPostCode = homePostCode;
    query->fromCountry = homeCountry;
    if (form.typedIsOrigin) {
        std::swap(query->toCountry, query->fromCountry);
        std::swap(query->toPostCode, query->fromPostCode);
    }
}

bool isCompleteRequest(const RateQuery& query)
{
    return query.weight != 0 && query.length != 0 && query.height != 0 && query.width != 0 &&
           !query.toCountry.empty();
}
