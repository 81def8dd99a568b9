#pragma once

#include <quotera/rate_query.h>

#include <string>

// The file beside the module that holds its options page (Template-pages.so), loaded only when
// Quotera asks for the page: a module loaded for a lookup then maps no widget toolkit. Unloaded
// with the module, which Quotera does only after the page has gone.
class PageFile
{
public:
    PageFile() = default;
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // The page as a hidden child of parent, its options in section; null when the file is
    // missing or made no page, problem() then says why.
    RQMOptionsPage* createPage(void* parent, const std::string& section);
    const std::string& problem() const { return m_problem; }

private:
    void* m_library = nullptr;
    std::string m_problem;
};

// The one export of the page file.
extern "C" {
typedef RQMOptionsPage* (*CreateTemplatePageFunction)(void* parent, const char* section);
}
#define TEMPLATE_CREATE_PAGE_NAME "CreateTemplatePage"
