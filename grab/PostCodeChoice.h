#pragma once

#include "grab/AddressBlock.h"
#include "grab/GrabText.h"

#include <optional>
#include <string>
#include <vector>

// Which of the places a country's postal-code pattern matches holds the post code of the
// address: one inside the address block first, then one right after a state or province code
// (", IL 62704", "ON M5V 2T6") or right before the country's name ("80331 München\nGermany"),
// then any other. A match counts only whole (no letter, digit or digit group joined to it by a
// hyphen or point on either side) and never right after an order, invoice, customer, phone or
// tracking label or a "#". The pattern's first group is the code, as the country list gives it.
class PostCodeChoice
{
public:
    // Only so many matches are weighed; a real text has a handful.
    static constexpr int kMostMatches = 64;

    struct Place
    {
        std::optional<AddressBlock> block;
        std::vector<std::string> countryNames; // as found and as listed, any may be empty
        std::string regionCodes; // two-letter codes before a code, "" where none are written
    };

    static std::string choose(const GrabText& text, const std::string& pattern, const Place& place);

    // The two-letter state or province codes written before a post code in the country named
    // listName, separated by blanks; empty for any other country.
    static std::string regionCodesOf(const std::string& listName);
};
