#pragma once

#include "grab/GrabText.h"
#include "grab/GrabbedForm.h"

// The weight, in the form's units. Metric: kilograms as written, or else pounds and ounces
// converted at 454 g to the pound and 28.41 g to the ounce. Imperial: pounds and ounces as
// written (either may be empty), or else kilograms and grams converted to the nearest whole
// ounce and split into pounds and ounces. Grams are not read in metric mode.
void GrabWeight(const GrabText& text, bool metric, GrabbedForm& form);
