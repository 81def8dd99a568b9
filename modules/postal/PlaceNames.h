#pragma once

#include <string>

// The places the domestic calculator recognised at the last domestic lookup that got a page;
// the detail links of later quotes name them.
struct PlaceNames
{
    std::string originCity;
    std::string originState;
    std::string destinationCity;
    std::string destinationState;
};
