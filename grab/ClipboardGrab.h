#pragma once

#include "countries/CountryList.h"
#include "grab/GrabSettings.h"
#include "grab/GrabbedForm.h"
#include "patterns/PatternSearcher.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

// Fills the shipment form from copied text: the country and postal code, the weight, the three
// dimensions and the declared value, by the four steps GrabCountry, GrabWeight, GrabDimensions
// and GrabValue, always all four and in that order. A grab never starts a query.
//
// The window hands over the clipboard text (8-bit, read up to its first NUL), the settings as
// they are now, its country list (the entries in the order the drop-down list shows them) and
// the entry selected there, if any. It writes every control that the result holds: the country
// by selecting that entry, the others by setting their text, an empty text included; controls
// the result leaves out stay as they are. dataFound tells whether to bring the window up.
// The command line's --grab goes the same way.
//
// Keeps no state between grabs; safe to run on any thread, several at once.
class ClipboardGrab
{
public:
    explicit ClipboardGrab(CountryList countries, PatternSearcher searcher = PatternSearcher())
        : m_countries(std::move(countries)), m_searcher(searcher)
    {
    }

    GrabbedForm run(std::string_view text, const GrabSettings& settings,
                    std::optional<std::size_t> selectedCountry = std::nullopt) const;

private:
    CountryList m_countries;
    PatternSearcher m_searcher;
};
