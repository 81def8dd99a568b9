#pragma once

#include "countries/CountryList.h"
#include "grab/GrabText.h"
#include "grab/GrabbedForm.h"

#include <cstddef>
#include <optional>
#include <string>

// The country and its postal code. The first of the twelve common names found (leftmost in the
// text, then first in the order written, ignoring case, also inside a longer word: "Jerusalem"
// names "usa"), "United States" and "UK" written so read as "USA" and "United Kingdom"; failing
// that the first list entry whose name, used as a pattern, finds something; failing that the
// home country originCountry ("OCountry"), which alone does not count as found. The postal code
// is the first group of the selected entry's pattern. selected is the entry the form shows
// before the grab, kept when the country found has no entry.
void GrabCountry(const GrabText& text, const CountryList& countries,
                 const std::string& originCountry, std::optional<std::size_t> selected,
                 GrabbedForm& form);
