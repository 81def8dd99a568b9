#pragma once

#include <quotera/rate_query.h>

// A query record that holds only the home address as the settings store has it now: "OZip" and
// "OCountry", read together, both empty when unset (a record takes the home country with an
// empty default, unlike the window's country list, which starts at "USA").
RateQuery homeRecord();
