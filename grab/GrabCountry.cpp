#include "grab/GrabCountry.h"

#include "grab/PerEntrySearch.h"

#include <QString>

namespace {

const std::string kCommonNames = "(?i)USA|United States|Canada|Mexico|UK|United Kingdom|France|"
                                 "Great Britain|Germany|Ireland|Netherlands|Spain";

std::string listName(const std::string& found)
{
    if (found == "United States")
        return "USA";
    if (found == "UK")
        return "United Kingdom";
    return found;
}

std::optional<std::size_t> entryBeginningWith(const CountryList& countries, const std::string& text)
{
    return countries.indexByDropDownSearch(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void grabPostCode(const GrabText& text, const CountryEntry& entry, GrabbedForm& form)
{
    if (entry.postCodePattern.isEmpty())
        return;
    std::string postCode = text.capture(entry.postCodePattern.toStdString(), 1);
    if (postCode.empty())
        return;
    form.postCode = std::move(postCode);
    form.dataFound = true;
}

} // namespace

void GrabCountry(const GrabText& text, const CountryList& countries,
                 const std::string& originCountry, std::optional<std::size_t> selected,
                 GrabbedForm& form)
{
    const std::string found = listName(text.capture(kCommonNames, 0));
    if (!found.empty()) {
        form.dataFound = true;
        form.country = entryBeginningWith(countries, found);
    } else {
        form.country = PerEntrySearch::firstFinding(text, countries);
        if (form.country)
            form.dataFound = true;
        else
            form.country = entryBeginningWith(countries, originCountry);
    }
    const std::optional<std::size_t> shown = form.country ? form.country : selected;
    if (shown && *shown < countries.entries().size())
        grabPostCode(text, countries.entries()[*shown], form);
}
