#pragma once

#include "countries/CountryList.h"
#include "grab/GrabText.h"

#include <cstddef>
#include <optional>

// The country search by list entry: every entry's name, as it stands, put after "(?i)" and used
// as a pattern, in list order, until one finds something. A name's full stops and brackets act
// as pattern syntax.
//
// Cached, the names that are plain text (nearly all) are looked for together in one pass over
// the text, and only the others are searched one by one; the first entry that finds something is
// the same.
class PerEntrySearch
{
public:
    static std::optional<std::size_t> firstFinding(const GrabText& text,
                                                   const CountryList& countries);
};
