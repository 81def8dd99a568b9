#pragma once

#include "modules/runtime/PageLibraryEntry.h"

#include <QLibrary>

#include <string>

// The library beside this module's file that holds the module's options page, so that only a
// module asked for its page maps the widget toolkit. Loaded when the first page is made, from the
// module's own folder whatever the current directory is, and unloaded when this object goes:
// with the module, after the program has released the page.
class PageLibrary
{
public:
    explicit PageLibrary(const char* fileName);
    ~PageLibrary();
    PageLibrary(const PageLibrary&) = delete;
    PageLibrary& operator=(const PageLibrary&) = delete;

    // The library's page as a hidden child of parent; null when the library is missing or makes
    // no page, and problem() then says why in words for the user.
    RQMOptionsPage* createPage(void* parent, const PageOptionAccess& options);
    const std::string& problem() const { return m_problem; }

private:
    bool load();

    std::string m_fileName;
    QLibrary m_library;
    CreateOptionsPageFunction m_create = nullptr;
    std::string m_problem;
};
