#include "modules/parcel/ParcelCountries.h"

#include <utility>

namespace {

// ASCII only: the result must not depend on the process locale.
void toCapitals(std::string& text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

template <typename Row, std::int32_t N>
std::int32_t positionOf(const Row (&table)[N], std::string name)
{
    toCapitals(name);
    for (std::int32_t i = 0; i < N; ++i) {
        // Compared as std::string so an embedded NUL cannot make a prefix match.
        if (name == table[i].name)
            return i;
    }
    return -1;
}

} // namespace

std::int32_t FindOriginCountry(std::string name)
{
    return positionOf(kOriginCountries, std::move(name));
}

std::int32_t FindDestinationCountry(std::string name)
{
    return positionOf(kDestinationCountries, std::move(name));
}
