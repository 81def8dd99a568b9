#pragma once

#include "query/LoadedModule.h"
#include "query/ModuleOutcome.h"
#include "query/rate_query.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Finds the carrier modules (*.rqm in the current directory), decides which take part in a
// query run, and runs one module. Nothing here names a carrier.
class ModuleHost
{
public:
    // The module files of a folder (default: the current directory), in the order the directory
    // listing yields them.
    static QStringList listModuleFiles(const QString& folder = QString());

    // The file title that names a module everywhere: "Posterna" for "Posterna.rqm".
    static QString fileTitle(const QString& path);

    // Lists the module files once and loads every enabled one. Files that take no part are left
    // out, with the reason appended to *skipped.
    static std::vector<std::unique_ptr<LoadedModule>>
    loadEnabledModules(std::vector<ModuleOutcome>* skipped, const QString& folder = QString());

    // The module run, on the caller's thread: SetProxy when the "Proxy" setting is not empty and
    // the export exists, then QueryShipRate with query and callback, then the module is
    // unloaded. quoteCount of the outcome is left 0 for the receiver of the quotes to fill.
    static ModuleOutcome runModule(std::unique_ptr<LoadedModule> module, RateQuery* query,
                                   QuoteCallback callback);
};
