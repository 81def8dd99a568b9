#include "batch/UnitsParser.h"

#include <QRegularExpression>

#include <cmath>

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

std::optional<WeightValue> parsePoundsOunces(const QString& text, QString* error)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:(\\d+)lb)?(?:(\\d+)oz)?\\z"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch() || text.isEmpty())
        return std::nullopt;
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

    static const QRegularExpression metric(QLatin1Char('^') + kDecimal +
                                               QStringLiteral("(kg|g)\\z"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = metric.match(text);
    std::optional<double> amount;
    if (match.hasMatch())
        amount = toFinite(match.captured(1));
    if (!amount) {
        *error = refusal(text, QStringLiteral("a number with a unit: use whole lb and oz "
                                              "(2lb3oz, 2lb, 3oz), kg (1.5kg) or g (500g)"));
        return std::nullopt;
    }
    WeightValue weight;
    weight.unit = match.captured(2).compare(QStringLiteral("kg"), Qt::CaseInsensitive) == 0
                      ? WeightValue::Unit::Kilograms
                      : WeightValue::Unit::Grams;
    weight.amount = *amount;
    return weight;
}

std::optional<LengthValue> UnitsParser::parseLength(const QString& text, QString* error)
{
    error->clear();
    static const QRegularExpression pattern(QLatin1Char('^') + kDecimal +
                                                QStringLiteral("(in|cm)\\z"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    std::optional<double> amount;
    if (match.hasMatch())
        amount = toFinite(match.captured(1));
    if (!amount) {
        *error = refusal(text, QStringLiteral("a number with a unit: use in (10in) or cm "
                                              "(25.5cm)"));
        return std::nullopt;
    }
    LengthValue length;
    length.unit = match.captured(2).compare(QStringLiteral("cm"), Qt::CaseInsensitive) == 0
                      ? LengthValue::Unit::Centimetres
                      : LengthValue::Unit::Inches;
    length.amount = *amount;
    return length;
}

std::optional<double> UnitsParser::parseAmount(const QString& text, QString* error)
{
    error->clear();
    static const QRegularExpression pattern(QLatin1Char('^') + kDecimal + QStringLiteral("\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    std::optional<double> amount;
    if (match.hasMatch())
        amount = toFinite(match.captured(1));
    if (!amount)
        *error = refusal(text, QStringLiteral("a number"));
    return amount;
}
