#include "modulecheck/ProcessCensus.h"

#include <dirent.h>

#include <fstream>

namespace {

// Entries of a folder, "." and ".." left out; -1 when it cannot be read.
int entryCount(const char* folder)
{
    DIR* dir = ::opendir(folder);
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(dir);
    return count;
}

} // namespace

int ProcessCensus::threadCount()
{
    return entryCount("/proc/self/task");
}

int ProcessCensus::openFileCount()
{
    // The listing's own descriptor is open while it is read.
    const int count = entryCount("/proc/self/fd");
    return count < 0 ? count : count - 1;
}

bool ProcessCensus::isMapped(const std::string& path)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.size() >= path.size() &&
            line.compare(line.size() - path.size(), path.size(), path) == 0)
            return true;
    }
    return false;
}
