#include "batch/UnitsParser.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Digits with an optional fraction; no sign, exponent, "nan" or "inf" can get through. The
// patterns end in \z: "$" would also take a text that ends in a line break.
const QString kDecimal = QStringLiteral("(\\d+(?:\\.\\d*)?|\\.\\d+)");

std::optional<double> toFinite(const QString& digits)
{
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> toWholeNumber(const QString& digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// A line break typed into an argument is shown, not kept, so the reason stays on one line.
QString quoted(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Names the fault a user most likely made before the general description of the form.
QString refusal(const QString& text, const QString& expected)
{
    if (text.trimmed().startsWith(QLatin1Char('-')))
        return QStringLiteral("%1 is negative").arg(quoted(text));
    return QStringLiteral("%1 is not %2").arg(quoted(text), expected);
}

// Decimal pounds ("2.5lb") as whole pounds and ounces, rounded up to the next whole ounce so a
// parcel is never sent lighter than it is: 2.5lb is 2lb8oz, 3.2lb 3lb4oz.
std::optional<WeightValue> decimalPounds(const QString& pounds, const QString& ounces,
                                         QString* error, const QString& text)
{
    constexpr int kOuncesPerPound = 16;
    // A binary fraction a hair above the decimal one typed must not add an ounce.
    constexpr double kTolerance = 1e-6;
    const std::optional<double> amount = toFinite(pounds);
    const std::optional<int> extraOunces =
        ounces.isEmpty() ? std::optional<int>(0) : toWholeNumber(ounces);
    const double totalOunces =
        amount && extraOunces ? std::ceil(*amount * kOuncesPerPound + *extraOunces - kTolerance)
                              : HUGE_VAL;
    if (!(totalOunces < static_cast<double>(std::numeric_limits<int>::max()))) {
        *error = QStringLiteral("%1 is too large").arg(quoted(text));
        return std::nullopt;
    }
    WeightValue weight;
    const int whole = static_cast<int>(totalOunces);
    weight.pounds = whole / kOuncesPerPound;
    weight.ounces = whole % kOuncesPerPound;
    return weight;
}

// A number with the unit that followed it, as typed.
struct TypedNumber
{
    double amount;
    QString unit;
};

// Matches the whole text: a decimal number followed directly by one of units ("kg|g"), or by
// nothing when units is empty.
QRegularExpression numberPattern(const QString& units)
{
    const QString unit = units.isEmpty() ? QString() : QLatin1Char('(') + units + QLatin1Char(')');
    return QRegularExpression(QLatin1Char('^') + kDecimal + unit + QStringLiteral("\\z"),
                              QRegularExpression::CaseInsensitiveOption);
}

// The number and unit of text when pattern matches it whole, else nothing with a reason that
// says what was expected.
std::optional<TypedNumber> typedNumber(const QRegularExpression& pattern, const QString& text,
                                       const QString& expected, QString* error)
{
    const QRegularExpressionMatch match = pattern.match(text);
    std::optional<double> amount;
    if (match.hasMatch())
        amount = toFinite(match.captured(1));
    if (!amount) {
        *error = refusal(text, expected);
        return std::nullopt;
    }
    return TypedNumber{*amount, match.captured(2)};
}

bool isUnit(const QString& typed, const QString& unit)
{
    return typed.compare(unit, Qt::CaseInsensitive) == 0;
}

std::optional<WeightValue> parsePoundsOunces(const QString& text, QString* error)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d+(?:\\.\\d+)?)lbs?)?(?:(\\d+)oz)?\\z"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch() || text.isEmpty())
        return std::nullopt;
    if (match.captured(1).contains(QLatin1Char('.')))
        return decimalPounds(match.captured(1), match.captured(2), error, text);
    WeightValue weight;
    const std::optional<int> pounds =
        match.hasCaptured(1) ? toWholeNumber(match.captured(1)) : std::optional<int>(0);
    const std::optional<int> ounces =
        match.hasCaptured(2) ? toWholeNumber(match.captured(2)) : std::optional<int>(0);
    if (!pounds || !ounces) {
        *error = QStringLiteral("%1 is too large").arg(quoted(text));
        return std::nullopt;
    }
    weight.pounds = *pounds;
    weight.ounces = *ounces;
    return weight;
}

} // namespace

std::optional<WeightValue> UnitsParser::parseWeight(const QString& text, QString* error)
{
    error->clear();
    if (std::optional<WeightValue> imperial = parsePoundsOunces(text, error))
        return imperial;
    if (!error->isEmpty())
        return std::nullopt;

    static const QRegularExpression metric = numberPattern(QStringLiteral("kg|g"));
    const std::optional<TypedNumber> typed =
        typedNumber(metric, text,
                    QStringLiteral("a number with a unit: use lb and oz (2lb3oz, 2.5lb, 3oz), kg "
                                   "(1.5kg) or g (500g)"),
                    error);
    if (!typed)
        return std::nullopt;
    WeightValue weight;
    weight.unit = isUnit(typed->unit, QStringLiteral("kg")) ? WeightValue::Unit::Kilograms
                                                            : WeightValue::Unit::Grams;
    weight.amount = typed->amount;
    return weight;
}

std::optional<LengthValue> UnitsParser::parseLength(const QString& text, QString* error)
{
    error->clear();
    static const QRegularExpression pattern = numberPattern(QStringLiteral("in|cm"));
    const std::optional<TypedNumber> typed = typedNumber(
        pattern, text, QStringLiteral("a number with a unit: use in (10in) or cm (25.5cm)"), error);
    if (!typed)
        return std::nullopt;
    LengthValue length;
    length.unit = isUnit(typed->unit, QStringLiteral("cm")) ? LengthValue::Unit::Centimetres
                                                            : LengthValue::Unit::Inches;
    length.amount = typed->amount;
    return length;
}

std::optional<double> UnitsParser::parseAmount(const QString& text, QString* error)
{
    error->clear();
    static const QRegularExpression pattern = numberPattern(QString());
    const std::optional<TypedNumber> typed =
        typedNumber(pattern, text, QStringLiteral("a number"), error);
    if (!typed)
        return std::nullopt;
    return typed->amount;
}
