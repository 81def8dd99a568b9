#pragma once

#include <string>
#include <vector>

// The module's own options, as the lookup and the options page read and write them.
class SheetOptions
{
public:
    // The folder the sheets are read from; empty is the default.
    static constexpr const char* kFolder = "Folder";
    // The file names of the sheets switched off on the options page, joined by "/", which no
    // file name holds.
    static constexpr const char* kSheetsOff = "SheetsOff";

    // "ratesheets" in the user's data folder ($XDG_DATA_HOME/Kelvane Software/Quotera).
    static std::string defaultFolder();
    // The Folder option's value, or the default when it is empty.
    static std::string folderOf(const std::string& option);

    static std::vector<std::string> sheetsOff(const std::string& option);
    static std::string sheetsOffOption(const std::vector<std::string>& fileNames);
};
