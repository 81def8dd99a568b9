#include "cli/ParcelEncoder.h"

#include "cli/UnitsParser.h"
#include "query/FormValues.h"

#include <cstdint>
#include <limits>

namespace {

constexpr double kGramsPerOunce = 28.41;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kLargestWhole = std::numeric_limits<std::int32_t>::max();

// The form has one box per quantity in each mode; both forms are encoded and each value is
// taken from the one that matches its unit.
struct TwoForms
{
    FormValues metric;
    FormValues imperial;
    bool weightIsMetric = false;
    bool weightInGrams = false;
    double grams = 0.0;
};

bool fits(double recordUnits, const QString& option, const QString& text, QString* error)
{
    if (recordUnits < kLargestWhole)
        return true;
    *error = QStringLiteral("%1: \"%2\" is too large").arg(option, text);
    return false;
}

bool takeWeight(const QString& text, TwoForms* forms, QString* error)
{
    QString reason;
    const std::optional<WeightValue> weight = UnitsParser::parseWeight(text, &reason);
    if (!weight) {
        *error = QStringLiteral("--weight: ") + reason;
        return false;
    }
    switch (weight->unit) {
    case WeightValue::Unit::PoundsOunces:
        forms->imperial.pounds = weight->pounds;
        forms->imperial.ounces = weight->ounces;
        return fits((weight->pounds * 16.0 + weight->ounces) * kGramsPerOunce,
                    QStringLiteral("--weight"), text, error);
    case WeightValue::Unit::Kilograms:
        forms->weightIsMetric = true;
        forms->metric.kilograms = weight->amount;
        return fits(weight->amount * 1000.0, QStringLiteral("--weight"), text, error);
    case WeightValue::Unit::Grams:
        forms->weightInGrams = true;
        forms->grams = weight->amount;
        return fits(weight->amount, QStringLiteral("--weight"), text, error);
    }
    return false;
}

// Writes the length into the box of its unit's form; returns which form holds it.
std::optional<bool> takeLength(const QString& option, const QString& text, double FormValues::*box,
                               TwoForms* forms, QString* error)
{
    QString reason;
    const std::optional<LengthValue> length = UnitsParser::parseLength(text, &reason);
    if (!length) {
        *error = option + QStringLiteral(": ") + reason;
        return std::nullopt;
    }
    const bool metric = length->unit == LengthValue::Unit::Centimetres;
    (metric ? forms->metric : forms->imperial).*box = length->amount;
    const double millimetres = length->amount * (metric ? 10.0 : kMillimetresPerInch);
    if (!fits(millimetres, option, text, error))
        return std::nullopt;
    return metric;
}

} // namespace

bool ParcelEncoder::encode(const CliArguments& arguments, const std::string& country,
                           const std::string& homePostCode, const std::string& homeCountry,
                           RateQuery* query, QString* error)
{
    TwoForms forms;
    forms.metric.metric = true;
    if (!takeWeight(arguments.weight, &forms, error))
        return false;
    const std::optional<bool> lengthMetric = takeLength(
        QStringLiteral("--length"), arguments.length, &FormValues::length, &forms, error);
    if (!lengthMetric)
        return false;
    const std::optional<bool> heightMetric = takeLength(
        QStringLiteral("--height"), arguments.height, &FormValues::height, &forms, error);
    if (!heightMetric)
        return false;
    const std::optional<bool> widthMetric =
        takeLength(QStringLiteral("--width"), arguments.width, &FormValues::width, &forms, error);
    if (!widthMetric)
        return false;

    double declaredValue = 0.0;
    if (!arguments.value.isEmpty()) {
        QString reason;
        const std::optional<double> value = UnitsParser::parseAmount(arguments.value, &reason);
        if (!value) {
            *error = QStringLiteral("--value: ") + reason;
            return false;
        }
        declaredValue = *value;
    }

    for (FormValues* form : {&forms.metric, &forms.imperial}) {
        form->country = country;
        form->postCode = arguments.postCode.toLocal8Bit().toStdString();
        form->declaredValue = declaredValue;
        form->typedIsOrigin = arguments.typedIsOrigin;
    }
    RateQuery imperial;
    EncodeForm(forms.metric, homePostCode, homeCountry, query);
    EncodeForm(forms.imperial, homePostCode, homeCountry, &imperial);
    if (forms.weightInGrams)
        query->weight = static_cast<std::int32_t>(forms.grams);
    else if (!forms.weightIsMetric)
        query->weight = imperial.weight;
    if (!*lengthMetric)
        query->length = imperial.length;
    if (!*heightMetric)
        query->height = imperial.height;
    if (!*widthMetric)
        query->width = imperial.width;
    return true;
}
