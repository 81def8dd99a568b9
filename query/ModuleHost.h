#pragma once

#include "query/LoadedModule.h"
#include "query/ModuleOutcome.h"
#include <quotera/rate_query.h>

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

// Finds the carrier modules (*.rqm in the program's portable folder, the installed module folder
// and the user's module folder), decides which take part in a query run, and runs one module.
// Nothing here names a carrier.
class ModuleHost
{
public:
    // The module files of a folder as absolute paths, in the order the directory listing yields
    // them; without a folder, searchModuleFiles() over DataLocations' module folders. Like the
    // platform the modules come from, the pattern ignores case.
    static QStringList listModuleFiles(const QString& folder = QString());
    // The module files of each folder in turn; a module whose title (case ignored) was already
    // found is left out, so a module of the portable folder stands in for an installed one, and
    // a user's "parcelon.rqm" beside an installed "Parcelon.rqm" is listed once.
    static QStringList searchModuleFiles(const QStringList& folders);

    // The file title that names a module everywhere: "Posterna" for "Posterna.rqm", "a.b" for
    // "a.b.rqm".
    static QString fileTitle(const QString& path);

    // Lists the module files once and loads every enabled one. Files that take no part are left
    // out, with the reason appended to *skipped.
    static std::vector<std::unique_ptr<LoadedModule>>
    loadEnabledModules(std::vector<ModuleOutcome>* skipped, const QString& folder = QString());

    // The module run, on the caller's thread: SetProxy when the "Proxy" setting is not empty and
    // the export exists, then QueryShipRate with query (its moduleHandle set to this module) and
    // callback, then, unless it threw, the module's LastQueryNote if it has one (into the
    // outcome's note: one line of at most 300 bytes), then the module is unloaded, before this
    // returns. The caller still owns and releases query. Without a query or a callback
    // QueryShipRate is not called. quoteCount of the outcome is left 0 for the receiver of the
    // quotes to fill.
    // A module whose flags do not allow concurrent queries waits, from SetProxy to its note, for
    // any other lookup of the same file in the process to end. While it waits, cancelled is
    // watched: once it is set the module is not asked at all.
    static ModuleOutcome runModule(std::unique_ptr<LoadedModule> module, RateQuery* query,
                                   QuoteCallback callback,
                                   const std::atomic<bool>* cancelled = nullptr);

    // Inside a quote callback: why the module could not read the reported quote's insurance, as
    // one line like the outcome's note; empty when it could, or when the module (null export)
    // does not say.
    static QString quoteInsuranceNote(QuoteInsuranceNoteFunction quoteInsuranceNote);
};
