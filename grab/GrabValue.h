#pragma once

#include "grab/GrabText.h"
#include "grab/GrabbedForm.h"

// The declared value, as written: the amount after the leftmost dollar sign, or a number with
// exactly two decimals, whichever comes first in the text.
void GrabValue(const GrabText& text, GrabbedForm& form);
