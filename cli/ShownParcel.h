#pragma once

#include "countries/CountryList.h"
#include "grab/GrabbedForm.h"

#include <QByteArray>

// What --show-parcel prints: the controls the grab wrote, in the order country, zip, weight,
// ounces, height, width, length, value, then dataFound (0 or 1). Texts are the form's own, in
// its units.
class ShownParcel
{
public:
    // One "name: text" line per control written; texts byte for byte.
    static QByteArray lines(const GrabbedForm& form, const CountryList& countries);
    // One object: a string for each control written, no key for one left as it was, dataFound
    // a number. Texts that are not UTF-8 are read as Latin-1.
    static QByteArray json(const GrabbedForm& form, const CountryList& countries);
};
