#include "batch/ParcelEncoder.h"

#include "batch/GrabbedBoxes.h"
#include "batch/UnitsParser.h"
#include "record/FormValues.h"
#include "units/ShippingUnits.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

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

// A value of the command line, or the box --grab filled when the option is not given.
struct Source
{
    QString option;
    QString text;
    const GrabbedBoxes* grabbed = nullptr;

    bool fromGrab() const { return text.isEmpty() && grabbed; }
    // Who to name when the value does not fit.
    QString name() const
    {
        return fromGrab() ? QStringLiteral("--grab (%1)").arg(option.mid(2)) : option;
    }
};

std::optional<WeightValue> weightOf(const Source& source, QString* error)
{
    if (source.fromGrab())
        return source.grabbed->weight();
    QString reason;
    const std::optional<WeightValue> weight = UnitsParser::parseWeight(source.text, &reason);
    if (!weight)
        *error = source.option + QStringLiteral(": ") + reason;
    return weight;
}

// The form is in one unit system at a time: the weight's. Grams, which have no box of their
// own, go into the metric form's kilograms.
bool takeWeight(const Source& source, FormValues* form, QString* error)
{
    const std::optional<WeightValue> weight = weightOf(source, error);
    if (!weight)
        return false;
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
    const QString shown = source.fromGrab() ? source.grabbed->weightText() : source.text;
    return fits(quantity, source.name(), shown, error);
}

std::optional<LengthValue> lengthOf(const Source& source, LengthValue (GrabbedBoxes::*box)() const,
                                    QString* error)
{
    if (source.fromGrab())
        return (source.grabbed->*box)();
    QString reason;
    const std::optional<LengthValue> length = UnitsParser::parseLength(source.text, &reason);
    if (!length)
        *error = source.option + QStringLiteral(": ") + reason;
    return length;
}

bool takeLength(const Source& source, LengthValue (GrabbedBoxes::*grabbedBox)() const,
                double FormValues::*box, FormValues* form, QString* error)
{
    const std::optional<LengthValue> length = lengthOf(source, grabbedBox, error);
    if (!length)
        return false;
    const Quantity quantity{length->amount, length->unit == LengthValue::Unit::Centimetres
                                                ? kMillimetresPerCentimetre
                                                : ShippingUnits::kMillimetresPerInch};
    form->*box = quantity.inBoxUnit(form->metric ? kMillimetresPerCentimetre
                                                 : ShippingUnits::kMillimetresPerInch);
    return fits(quantity, source.name(),
                source.fromGrab() ? QString::number(length->amount) : source.text, error);
}

bool takeValue(const Source& source, FormValues* form, QString* error)
{
    if (source.fromGrab()) {
        form->declaredValue = source.grabbed->value();
        return true;
    }
    if (source.text.isEmpty())
        return true;
    QString reason;
    const std::optional<double> value = UnitsParser::parseAmount(source.text, &reason);
    if (!value) {
        *error = QStringLiteral("--value: ") + reason;
        return false;
    }
    form->declaredValue = *value;
    return true;
}

} // namespace

bool ParcelEncoder::encode(const ParcelOptions& parcel, const std::string& country,
                           const std::string& homePostCode, const std::string& homeCountry,
                           RateQuery* query, QString* error)
{
    return encode(parcel, nullptr, country, homePostCode, homeCountry, query, error);
}

bool ParcelEncoder::encode(const ParcelOptions& parcel, const GrabbedBoxes* grabbed,
                           const std::string& country, const std::string& homePostCode,
                           const std::string& homeCountry, RateQuery* query, QString* error)
{
    const auto source = [grabbed](const char* option, const QString& text) {
        return Source{QString::fromLatin1(option), text, grabbed};
    };
    FormValues form;
    const bool read = takeWeight(source("--weight", parcel.weight), &form, error) &&
                      takeLength(source("--length", parcel.length), &GrabbedBoxes::length,
                                 &FormValues::length, &form, error) &&
                      takeLength(source("--height", parcel.height), &GrabbedBoxes::height,
                                 &FormValues::height, &form, error) &&
                      takeLength(source("--width", parcel.width), &GrabbedBoxes::width,
                                 &FormValues::width, &form, error) &&
                      takeValue(source("--value", parcel.value), &form, error);
    if (!read)
        return false;
    form.country = country;
    form.postCode = parcel.postCode.isEmpty() && grabbed
                        ? grabbed->postCode()
                        : parcel.postCode.toLocal8Bit().toStdString();
    form.typedIsOrigin = parcel.typedIsOrigin;
    encodeForm(form, homePostCode, homeCountry, query);
    return true;
}
