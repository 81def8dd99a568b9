#pragma once

#include <string>

// What this process holds right now, read from /proc: the checker's witness that a module left
// nothing behind after it was unloaded.
class ProcessCensus
{
public:
    static int threadCount();
    static int openFileCount();
    // Whether a file of this path is mapped into the process.
    static bool isMapped(const std::string& path);
};
