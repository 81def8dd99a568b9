#pragma once

#include "grab/GrabbedForm.h"

#include <QString>

// What a grab put into the form, in one line for the status line: "From the clipboard: Canada,
// K1A 0B1, 3 lb, 12 × 10 × 8 in, 49.95". Boxes the grab left alone or emptied are not named.
class GrabSummary
{
public:
    // countryName: the entry the grab selected, empty when it selected none; metric: the
    // form's units.
    static QString text(const GrabbedForm& grabbed, const QString& countryName, bool metric);
};
