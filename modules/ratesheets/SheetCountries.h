#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class CountryList;

// The country names a rate sheet may use: those of the country list, matched without regard to
// case, each answered as the list writes it (the text the program sends for that country).
class SheetCountries
{
public:
    SheetCountries() = default;
    explicit SheetCountries(const CountryList& list);

    // The list's own spelling of name; nothing when the list does not know it.
    std::optional<std::string> find(std::string_view name) const;
    // find(name), or name itself: a parcel's country as it is compared with a sheet's.
    std::string spelled(std::string_view name) const;
    bool empty() const { return m_names.empty(); }

    // The country list file the program reads: in the current directory, else in the installed
    // share folder, else beside this module (the portable layout started from elsewhere).
    static std::string listFile();

private:
    std::map<std::string, std::string> m_names; // case-folded name -> the list's spelling
};
