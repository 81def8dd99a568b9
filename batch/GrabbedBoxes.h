#pragma once

#include "batch/UnitsParser.h"
#include "grab/GrabbedForm.h"

#include <QString>
#include <QStringList>

#include <string>

// The form's boxes as --grab left them, read as the window reads its boxes: a box the grab did
// not write is empty and reads as 0, so the form check still refuses a parcel without a weight
// or a size. "Metric" decides the units: kilograms and centimetres, or whole pounds and ounces
// and inches.
class GrabbedBoxes
{
public:
    GrabbedBoxes(const GrabbedForm& form, bool metric) : m_form(form), m_metric(metric) {}

    bool metric() const { return m_metric; }
    WeightValue weight() const;
    LengthValue length() const { return lengthOf(m_form.length); }
    LengthValue height() const { return lengthOf(m_form.height); }
    LengthValue width() const { return lengthOf(m_form.width); }
    double value() const;
    // As found, byte for byte.
    std::string postCode() const { return m_form.postCode.value_or(std::string()); }

    // The weight box as the grab left it, for a message about a weight that does not fit.
    QString weightText() const;

    // Of the weight, length, height and width, those the grab left empty.
    QStringList emptyBoxes() const;

private:
    LengthValue lengthOf(const std::optional<std::string>& box) const;

    GrabbedForm m_form;
    bool m_metric;
};
