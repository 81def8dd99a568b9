#pragma once

#include <string>

// The program's version as the maker's site names it: major, minor and build number of the
// version set in the build, "%d.%d.%d" (1.0.8.247 gives "1.0.8"). A fresh text per call, so
// threads may ask at the same time.
std::string VersionText();

// What the programs' --version prints: "Quotera 1.0.8".
std::string versionLine();
