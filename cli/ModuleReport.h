#pragma once

#include "query/ModuleOutcome.h"

#include <QString>

// One line for --verbose about what a module did in a run.
class ModuleReport
{
public:
    static QString line(const ModuleOutcome& outcome);
};
