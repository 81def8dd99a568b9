#pragma once

#include "countries/CountryList.h"
#include "grab/GrabText.h"
#include "grab/GrabbedForm.h"
#include "grab/LabelPlaces.h"

#include <cstddef>
#include <optional>
#include <string>

// The country and its postal code. The country is looked for in the address block first (see
// AddressBlock), then in the whole text: each time the leftmost of the common names written as a
// whole word, ignoring case (English, and the French and German names of the countries their
// shops ship to most; "United States", "UK" and the like read as the list's "USA" and "United
// Kingdom"; in the address block also "US" in capitals), failing that the first list entry whose
// name, used as a pattern, finds something. Failing both the home country originCountry
// ("OCountry"), which alone does not count as found. The postal code is chosen among the matches
// of the selected entry's pattern by PostCodeChoice. selected is the entry the form shows before
// the grab, kept when the country found has no entry.
void GrabCountry(const GrabText& text, const LabelPlaces& labels, const CountryList& countries,
                 const std::string& originCountry, std::optional<std::size_t> selected,
                 GrabbedForm& form);
