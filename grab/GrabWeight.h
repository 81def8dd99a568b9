#pragma once

#include "grab/GrabText.h"
#include "grab/GrabbedForm.h"
#include "grab/LabelPlaces.h"

// The weight, in the form's units, never less than the text states. A labelled weight
// ("Weight:", "Shipping weight", "Paketgewicht", "Poids") wins over one written anywhere else
// ("16 oz jar" in an item's name); failing a label the first weight in the text. Decimal commas
// are read ("2,3 kg"). Metric: kilograms as written; grams, and pounds and ounces at 454 g to the
// pound and 28.41 g to the ounce, rounded up to the next hundredth of a kilogram. Imperial: whole
// pounds and ounces rounded up to the next whole ounce (3.2 lb is 3 lb 4 oz, 1.5 kg 3 lb 5 oz).
// A number beyond a million pounds is not taken for a weight.
void GrabWeight(const GrabText& text, const LabelPlaces& labels, bool metric, GrabbedForm& form);
