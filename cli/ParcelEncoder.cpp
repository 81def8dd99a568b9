#include "cli/ParcelEncoder.h"

#include "cli/UnitsParser.h"
#include "modules/runtime/ShippingUnits.h"
#include "query/FormValues.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kLargestWhole = std::numeric_limits<std::int32_t>::max();
constexpr double kGramsPerKilogram = 1000.0;
constexpr double kMillimetresPerCentimetre = 10.0;

// One value as typed: its amount, and how many of the record's units (grams or millimetres) one
// of its own unit holds.
struct Quantity
{
    double amount = 0.0;
    double recordUnitsPerUnit = 1.0;

    double recordUnits() const { return amount * recordUnitsPerUnit; }

    // The amount to type into a form box of another unit so that the form's cut gives exactly
    // the whole record units of this value's own unit: half a record unit above them, since a
    // plain conversion can land a hair below a whole number and lose it.
    double inBoxUnit(double boxRecordUnitsPerUnit) const
    {
        if (boxRecordUnitsPerUnit == recordUnitsPerUnit)
            return amount;
        return (std::floor(recordUnits()) + 0.5) / boxRecordUnitsPerUnit;
    }
};

bool fits(const Quantity& quantity, const QString& option, const QString& text, QString* error)
{
    if (quantity.recordUnits() < kLargestWhole)
        return true;
    *error = QStringLiteral("%1: \"%2\" is too large").arg(option, text);
    return false;
}

// The form is in one unit system at a time: the weight's. Grams, which have no box of their
// own, go into the metric form's kilograms.
bool takeWeight(const QString& text, FormValues* form, QString* error)
{
    QString reason;
    const std::optional<WeightValue> weight = UnitsParser::parseWeight(text, &reason);
    if (!weight) {
        *error = QStringLiteral("--weight: ") + reason;
        return false;
    }
    form->metric = weight->unit != WeightValue::Unit::PoundsOunces;
    Quantity quantity;
    switch (weight->unit) {
    case WeightValue::Unit::PoundsOunces:
        form->pounds = weight->pounds;
        form->ounces = weight->ounces;
        quantity = {weight->pounds * 16.0 + weight->ounces, ShippingUnits::kGramsPerOunce};
        break;
    case WeightValue::Unit::Kilograms:
        quantity = {weight->amount, kGramsPerKilogram};
        break;
    case WeightValue::Unit::Grams:
        quantity = {weight->amount, 1.0};
        break;
    }
    if (form->metric)
        form->kilograms = quantity.inBoxUnit(kGramsPerKilogram);
    return fits(quantity, QStringLiteral("--weight"), text, error);
}

bool takeLength(const QString& option, const QString& text, double FormValues::*box,
                FormValues* form, QString* error)
{
    QString reason;
    const std::optional<LengthValue> length = UnitsParser::parseLength(text, &reason);
    if (!length) {
        *error = option + QStringLiteral(": ") + reason;
        return false;
    }
    const Quantity quantity{length->amount, length->unit == LengthValue::Unit::Centimetres
                                                ? kMillimetresPerCentimetre
                                                : ShippingUnits::kMillimetresPerInch};
    form->*box = quantity.inBoxUnit(form->metric ? kMillimetresPerCentimetre
                                                 : ShippingUnits::kMillimetresPerInch);
    return fits(quantity, option, text, error);
}

bool takeValue(const QString& text, FormValues* form, QString* error)
{
    if (text.isEmpty())
        return true;
    QString reason;
    const std::optional<double> value = UnitsParser::parseAmount(text, &reason);
    if (!value) {
        *error = QStringLiteral("--value: ") + reason;
        return false;
    }
    form->declaredValue = *value;
    return true;
}

} // namespace

bool ParcelEncoder::encode(const CliArguments& arguments, const std::string& country,
                           const std::string& homePostCode, const std::string& homeCountry,
                           RateQuery* query, QString* error)
{
    FormValues form;
    const bool read =
        takeWeight(arguments.weight, &form, error) &&
        takeLength(QStringLiteral("--length"), arguments.length, &FormValues::length, &form,
                   error) &&
        takeLength(QStringLiteral("--height"), arguments.height, &FormValues::height, &form,
                   error) &&
        takeLength(QStringLiteral("--width"), arguments.width, &FormValues::width, &form, error) &&
        takeValue(arguments.value, &form, error);
    if (!read)
        return false;
    form.country = country;
    form.postCode = arguments.postCode.toLocal8Bit().toStdString();
    form.typedIsOrigin = arguments.typedIsOrigin;
    EncodeForm(form, homePostCode, homeCountry, query);
    return true;
}
