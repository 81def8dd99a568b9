#include "grab/ClipboardGrab.h"

#include "grab/GrabCountry.h"
#include "grab/GrabDimensions.h"
#include "grab/GrabText.h"
#include "grab/GrabValue.h"
#include "grab/GrabWeight.h"

GrabbedForm ClipboardGrab::run(std::string_view text, const GrabSettings& settings,
                               std::optional<std::size_t> selectedCountry) const
{
    const GrabText grabText(text, m_search);
    GrabbedForm form;
    GrabCountry(grabText, m_countries, settings.originCountry, selectedCountry, form);
    GrabWeight(grabText, settings.metric, form);
    GrabDimensions(grabText, settings.metric, form);
    GrabValue(grabText, form);
    return form;
}
