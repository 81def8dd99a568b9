#include "ModuleFile.h"

#include <dlfcn.h>

namespace {

std::string path()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&path), &info) == 0 || !info.dli_fname)
        return std::string();
    return info.dli_fname;
}

} // namespace

std::string ModuleFile::title()
{
    std::string name = path();
    name = name.substr(name.find_last_of('/') + 1);
    // Quotera names a module by its file name without the last extension only.
    return name.substr(0, name.rfind('.'));
}

std::string ModuleFile::folder()
{
    const std::string file = path();
    const std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}
