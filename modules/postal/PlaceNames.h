#pragma once

#include <string>

// The places the domestic calculator recognised on a lookup's rate page; the detail links of
// that lookup's quotes name them.
struct PlaceNames
{
    std::string originCity;
    std::string originState;
    std::string destinationCity;
    std::string destinationState;
};
