/*
 * Cuts the path after its last separator (backslash too on Windows), then drops everything from
 * the last dot unless that dot begins the name.
 */
#include "settings/ModuleFileTitle.h"

std::string moduleFileTitle(std::string_view path)
{
#if defined(_WIN32)
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.find_last_of('/');
#endif
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}
