#pragma once

#include "grab/GrabText.h"
#include "grab/GrabbedForm.h"
#include "grab/LabelPlaces.h"

// Height, width and length, first looked for in centimetres and then, for those still missing,
// without a unit (inches): "Height: 5 cm", "5 cm high", "30 x 20 x 10" (height, width, length),
// all case-sensitive. If any was found in centimetres, all three count as centimetres. Written
// all three or none: unchanged when the text's unit is the form's, otherwise converted with two
// decimals (one not found becomes "0.00").
void GrabDimensions(const GrabText& text, const LabelPlaces& labels, bool metric,
                    GrabbedForm& form);
