#pragma once

#include <cstdint>

// The module option "Connections": the most connections the module keeps open to one carrier
// host at once, over all its lookups. 1 to 16; a stored value that is not a whole number in
// that range counts as the default.
class ConnectionsOption
{
public:
    static constexpr std::int32_t kDefault = 6;
    static constexpr std::int32_t kLeast = 1;
    static constexpr std::int32_t kMost = 16;

    static std::int32_t read();
};
