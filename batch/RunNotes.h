#pragma once

#include "query/ModuleOutcome.h"
#include "query/ResultRow.h"

#include <QStringList>

#include <vector>

// The lines the command line tells on standard error about one run, without its name before
// them.
class RunNotes
{
public:
    // With --verbose: what each module did and the folder it came from, or that none was found.
    static QStringList modules(const std::vector<ModuleOutcome>& outcomes);
    // Whatever the verbosity: such a quote's insurance and total leave out an amount the carrier
    // would charge.
    static QStringList unknownInsurance(const std::vector<ResultRow>& rows);
};
