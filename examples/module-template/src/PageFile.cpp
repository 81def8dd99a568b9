/*
 * Opens the page library beside the module on the first createPage and keeps it open until the
 * PageFile is destroyed, then looks up the factory by name on every call. m_problem holds why the
 * last call gave no page and is cleared when one is made.
 */
#include "PageFile.h"

#include "ModuleFile.h"

#include <dlfcn.h>

PageFile::~PageFile()
{
    if (m_library)
        dlclose(m_library);
}

RQMOptionsPage* PageFile::createPage(void* parent, const std::string& section)
{
    if (!m_library) {
        // QUOTERA_PAGE_LIBRARY: the page file's name, given by quotera_add_module.
        const std::string path = ModuleFile::folder() + "/" + QUOTERA_PAGE_LIBRARY;
        m_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_library) {
            m_problem = std::string("the file ") + QUOTERA_PAGE_LIBRARY +
                        " that holds the options is missing beside the module";
            return nullptr;
        }
    }
    const auto create =
        reinterpret_cast<CreateTemplatePageFunction>(dlsym(m_library, TEMPLATE_CREATE_PAGE_NAME));
    RQMOptionsPage* page = create ? create(parent, section.c_str()) : nullptr;
    m_problem = page ? std::string()
                     : std::string("the file ") + QUOTERA_PAGE_LIBRARY + " made no options page";
    return page;
}
