/*
 * Reads the boxes a clipboard grab filled in as numbers with units: kilograms and centimetres when
 * m_metric is set, pounds, ounces and inches otherwise. Each box is decoded from UTF-8, and an
 * absent box reads as empty text, so FormNumber decides what an empty box is worth.
 */
#include "cli/GrabbedBoxes.h"

#include "record/FormNumber.h"

namespace {

// The grab reads UTF-8 text and writes pieces of it.
QString boxText(const std::optional<std::string>& box)
{
    return box ? QString::fromUtf8(box->data(), static_cast<qsizetype>(box->size())) : QString();
}

} // namespace

WeightValue GrabbedBoxes::weight() const
{
    WeightValue weight;
    if (m_metric) {
        weight.unit = WeightValue::Unit::Kilograms;
        weight.amount = FormNumber::decimal(boxText(m_form.weight));
    } else {
        weight.unit = WeightValue::Unit::PoundsOunces;
        weight.pounds = FormNumber::whole(boxText(m_form.weight));
        weight.ounces = FormNumber::whole(boxText(m_form.ounces));
    }
    return weight;
}

LengthValue GrabbedBoxes::lengthOf(const std::optional<std::string>& box) const
{
    LengthValue length;
    length.unit = m_metric ? LengthValue::Unit::Centimetres : LengthValue::Unit::Inches;
    length.amount = FormNumber::decimal(boxText(box));
    return length;
}

double GrabbedBoxes::value() const
{
    return FormNumber::decimal(boxText(m_form.value));
}

QString GrabbedBoxes::weightText() const
{
    if (m_metric)
        return boxText(m_form.weight);
    // Example: boxes "2" and "8" give "2 lb 8 oz".
    return QStringLiteral("%1 lb %2 oz").arg(boxText(m_form.weight), boxText(m_form.ounces));
}

QStringList GrabbedBoxes::emptyBoxes() const
{
    const auto empty = [](const std::optional<std::string>& box) { return !box || box->empty(); };
    QStringList missing;
    // In imperial units an empty pounds box with "8" in ounces still counts as a weight. In metric
    // the ounces box is ignored.
    if (empty(m_form.weight) && (m_metric || empty(m_form.ounces)))
        missing.append(QStringLiteral("weight"));
    const std::pair<const char*, const std::optional<std::string>*> sizes[] = {
        {"length", &m_form.length},
        {"height", &m_form.height},
        {"width", &m_form.width},
    };
    for (const auto& [name, box] : sizes) {
        if (empty(*box))
            missing.append(QString::fromLatin1(name));
    }
    return missing;
}
