#pragma once

#include <optional>
#include <string>

// The international calculator's country groups: 1 Canada, 2 Mexico, 3 Europe, 4 Asia and the
// Pacific, 5 every other country it knows.
class CountryGroups
{
public:
    // Letter case and surrounding blanks do not matter; nothing for an unknown country.
    static std::optional<int> groupOf(const std::string& countryName);
};
