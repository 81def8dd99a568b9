#pragma once

#include <string>
#include <vector>

struct SheetFolder;

// One sheet of the folder as the options page lists it.
struct SheetSummary
{
    std::string fileName;
    std::string service; // "carrier service"; empty when the sheet cannot be read
    std::string zones;   // the zone names, joined by ", "
    std::string state;   // "ready", or the sheet's problem ("line 6: "abc" is not a price")
    bool ready = false;

    static std::vector<SheetSummary> of(const SheetFolder& folder);
};
