/*
 * Runs one grab: the text is cut at its first NUL, its labels are found once, and the four steps
 * fill a fresh form in turn.
 */
#include "grab/ClipboardGrab.h"

#include "grab/GrabCountry.h"
#include "grab/GrabDimensions.h"
#include "grab/GrabText.h"
#include "grab/GrabValue.h"
#include "grab/GrabWeight.h"
#include "grab/LabelPlaces.h"

GrabbedForm ClipboardGrab::run(std::string_view text, const GrabSettings& settings,
                               std::optional<std::size_t> selectedCountry) const
{
    const GrabText grabText(text, m_searcher);
    // Built over the cut text, so the places it records fit the text each step searches.
    const LabelPlaces labels(grabText.text());
    GrabbedForm form;
    GrabCountry(grabText, labels, m_countries, settings.originCountry, selectedCountry, form);
    GrabWeight(grabText, labels, settings.metric, form);
    GrabDimensions(grabText, labels, settings.metric, form);
    GrabValue(grabText, labels, form);
    return form;
}
