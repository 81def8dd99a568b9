#pragma once

#include "grab/GrabText.h"
#include "grab/GrabbedForm.h"
#include "grab/LabelPlaces.h"

// The value of the goods, with two decimals: the amount after a declared value or subtotal label
// ("Declared value", "Subtotal", "Sous-total", "Zwischensumme", "Warenwert"), else after a total
// label ("Order total", "Total", "Gesamtsumme"), else the first amount of money in the text (after
// or before a currency sign or code, or bare with two decimals); never a weight or a size.
// Grouped digits and decimal commas are read ("1,249.00", "129,90 €").
void GrabValue(const GrabText& text, const LabelPlaces& labels, GrabbedForm& form);
