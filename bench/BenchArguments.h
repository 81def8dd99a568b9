#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

// The whole number a benchmark was given at argv[index], at least `least`; fallback when it was
// given none.
inline int benchNumber(int argc, char** argv, int index, int fallback, int least = 1)
{
    return index < argc ? std::max(least, std::atoi(argv[index])) : fallback;
}

// Points the settings store at folder, made for this run, before anything opens the store; the
// programs a benchmark starts inherit it. False when the folder could not be made.
inline bool useOwnSettingsStore(const QTemporaryDir& folder)
{
    return folder.isValid() &&
           setenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()).constData(), 1) == 0;
}
