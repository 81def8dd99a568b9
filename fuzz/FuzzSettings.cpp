/*
 * Gives the process one temporary configuration folder, created on the first call and kept in a
 * static, and aborts if it cannot be made.
 */
#include "fuzz/FuzzSettings.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

void UsePrivateSettings()
{
    static QTemporaryDir configHome;
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!configHome.isValid()) {
        std::fprintf(stderr, "no temporary folder for the settings store\n");
        std::abort();
    }
    // Overwrites any XDG_CONFIG_HOME already set.
    setenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit().constData(), 1);
}
