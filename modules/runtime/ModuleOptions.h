#pragma once

#include <cstdint>
#include <string>

// The options of this carrier module, kept in its own section of the settings store, which is
// named after the module's file title. Inside an OptionsScope (a lookup, a page storing its
// options) they go through the scope's settings; otherwise each call opens the store afresh.
class ModuleOptions
{
public:
    static std::int32_t read(const char* name, std::int32_t defaultValue);
    static void write(const char* name, std::int32_t value);
    // Reads a text setting of this module (a carrier host, for example).
    static std::string readText(const char* name, const std::string& defaultValue);
    static void writeText(const char* name, const std::string& value);
    // Reads one of the program's own integer settings.
    static std::int32_t readProgramInt(const char* name, std::int32_t defaultValue);
};

// This module's file title: its file name without folder and extension, so a renamed file keeps
// its options under its new name.
const std::string& moduleTitle();
