#pragma once

#include <cstdint>
#include <string>

// The carrier's country tables. Names are matched in capitals, whole and character for
// character, so the tables keep the carrier's own spellings ("HONGKONG" as a destination,
// "HONG KONG" as an origin).
struct OriginCountry
{
    const char* name;
    const char* code;     // the carrier's two-letter country code
    const char* currency; // sent for parcels leaving this country
};

struct DestinationCountry
{
    const char* name;
    const char* code;
};

inline constexpr std::int32_t kOriginCountryCount = 36;
inline constexpr std::int32_t kDestinationCountryCount = 233;

extern const OriginCountry kOriginCountries[kOriginCountryCount];
extern const DestinationCountry kDestinationCountries[kDestinationCountryCount];

// Position of name (in any letter case) in its table, or -1.
std::int32_t FindOriginCountry(std::string name);
std::int32_t FindDestinationCountry(std::string name);
