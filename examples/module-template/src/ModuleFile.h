#pragma once

#include <string>

// The module's own file, whatever the current directory: its title names the module's settings
// section ("Template" for Template.rqm), its folder holds the page file.
class ModuleFile
{
public:
    static std::string title();
    static std::string folder();
};
