// What passes between a carrier module and the library beside it that holds its options page.
// The page's code lives apart so that a module loaded for a lookup maps no widget toolkit; the
// module loads the library only when the program asks for the page.
#pragma once

#include <quotera/rate_query.h>

#include <cstdint>
#include <string>

// How the page reads and writes the module's options: the module's own functions, so the options
// stay in the section named after the module file, whatever the page library's file is called.
struct PageOptionAccess
{
    std::int32_t (*read)(const char* name, std::int32_t defaultValue);
    void (*write)(const char* name, std::int32_t value);
    // Around a page's writes on one thread, so that they reach the settings file together.
    void (*beginWrites)();
    void (*endWrites)();
    // Text options: the carrier host settings. The page library is built with its module, so
    // both sides share one standard library.
    std::string (*readText)(const char* name, const std::string& defaultValue);
    void (*writeText)(const char* name, const std::string& value);
    // The module's rule for a host setting, which its lookups apply before they send anything.
    bool (*isValidHost)(const std::string& text);
};

// The page library's one export: the page as a hidden child of parent (a QWidget), or null. The
// page must not outlive the module that loaded the library, since the module unloads it.
extern "C" {
typedef RQMOptionsPage* (*CreateOptionsPageFunction)(void* parent, const PageOptionAccess* options);
}
#define QUOTERA_CREATE_OPTIONS_PAGE_NAME "CreateOptionsPage"
