#include "grab/GrabCountry.h"

#include "grab/AddressBlock.h"
#include "grab/PerEntrySearch.h"
#include "grab/PostCodeChoice.h"

#include <QString>

#include <cctype>

namespace {

// Plain text, so the search over a long page stays cheap; a name counts only as a whole word
// ("Duke Street" names no country, nor does "Jerusalem"), which is checked for each place found.
// A longer name comes before a shorter one it begins with.
const std::string kCommonNames =
    "(?i)USA|United States Virgin Islands|United States of America|United States|Canada|Mexico|"
    "UK|United Kingdom|France|Great Britain|Germany|Ireland|Netherlands|Spain|Deutschland|"
    "Allemagne|Frankreich|Kanada|Royaume-Uni|Grossbritannien|Gro\xc3\x9f"
    "britannien|Vereinigte Staaten|\xc3\x89tats-Unis|\xc3\xa9tats-Unis|Etats-Unis";
// Inside an address a line of its own may say "US" too; in running text "us" is a word.
const std::string kCapitalUs = "US";
// A text that names a country only inside longer words that many times names none.
constexpr int kMostPlacesTried = 64;

struct OtherName
{
    const char* written; // lower case
    const char* listName;
};

const OtherName kOtherNames[] = {
    {"united states", "USA"},
    {"united states of america", "USA"},
    {"us", "USA"},
    {"vereinigte staaten", "USA"},
    {"\xc3\xa9tats-unis", "USA"},
    {"\xc3\x89tats-unis", "USA"},
    {"etats-unis", "USA"},
    {"uk", "United Kingdom"},
    {"great britain", "United Kingdom"},
    {"royaume-uni", "United Kingdom"},
    {"grossbritannien", "United Kingdom"},
    {"gro\xc3\x9f"
     "britannien",
     "United Kingdom"},
    {"deutschland", "Germany"},
    {"allemagne", "Germany"},
    {"frankreich", "France"},
    {"kanada", "Canada"},
};

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string listName(const std::string& found)
{
    const std::string lower = lowerAscii(found);
    for (const OtherName& other : kOtherNames) {
        if (lower == other.written)
            return other.listName;
    }
    return found;
}

std::optional<std::size_t> entryBeginningWith(const CountryList& countries, const std::string& text)
{
    return countries.indexByDropDownSearch(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

struct FoundCountry
{
    std::optional<std::size_t> entry;
    std::string written; // as the text writes it
};

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The leftmost place where one of names is written as a whole word.
std::string wholeWord(const GrabText& text, const std::string& names)
{
    const std::string_view all = text.text();
    std::size_t from = 0;
    for (int tries = 0; tries < kMostPlacesTried && from < all.size(); ++tries) {
        const PatternMatch match = text.searcher().search(names, all.substr(from));
        if (match.result <= 0)
            break;
        const std::size_t start = from + match.spans[0].start;
        const std::size_t end = from + match.spans[0].end;
        if (end > start && (start == 0 || !isAsciiAlnum(all[start - 1])) &&
            (end == all.size() || !isAsciiAlnum(all[end])))
            return std::string(all.substr(start, end - start));
        from = start + 1;
    }
    return std::string();
}

// A common name first (in an address also "US"), then the list's own names.
std::optional<FoundCountry> countryIn(const GrabText& text, const CountryList& countries,
                                      bool address)
{
    std::string found = wholeWord(text, kCommonNames);
    if (found.empty() && address)
        found = wholeWord(text, kCapitalUs);
    if (!found.empty())
        return FoundCountry{entryBeginningWith(countries, listName(found)), found};
    const std::optional<std::size_t> entry = PerEntrySearch::firstFinding(text, countries);
    if (entry)
        return FoundCountry{entry, std::string()};
    return std::nullopt;
}

void grabPostCode(const GrabText& text, const CountryEntry& entry, PostCodeChoice::Place place,
                  GrabbedForm& form)
{
    if (entry.postCodePattern.isEmpty())
        return;
    place.countryNames.push_back(entry.name.toStdString());
    place.regionCodes = PostCodeChoice::regionCodesOf(entry.name.toStdString());
    std::string postCode = PostCodeChoice::choose(text, entry.postCodePattern.toStdString(), place);
    if (postCode.empty())
        return;
    form.postCode = std::move(postCode);
    form.dataFound = true;
}

} // namespace

void GrabCountry(const GrabText& text, const LabelPlaces& labels, const CountryList& countries,
                 const std::string& originCountry, std::optional<std::size_t> selected,
                 GrabbedForm& form)
{
    PostCodeChoice::Place place;
    place.block = AddressBlock::find(text, labels);
    std::optional<FoundCountry> found;
    if (place.block)
        found = countryIn(GrabText(place.block->in(text.text()), text.searcher()), countries, true);
    if (!found)
        found = countryIn(text, countries, false);
    if (found) {
        form.dataFound = true;
        form.country = found->entry;
        place.countryNames.push_back(found->written);
    } else {
        form.country = entryBeginningWith(countries, originCountry);
    }
    const std::optional<std::size_t> shown = form.country ? form.country : selected;
    if (shown && *shown < countries.entries().size())
        grabPostCode(text, countries.entries()[*shown], place, form);
}
