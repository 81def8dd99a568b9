#pragma once

#include "export/ClipboardExport.h"
#include "export/ExportSource.h"
#include <quotera/rate_query.h>

#include <QString>

// "Copy &Script": a form for a web shop's page that lists the exported services and opens the
// chosen carrier's calculator with the postal code the visitor types. Domestic USA only, since
// only there the destination code is one parameter the visitor can fill. The text block is
// always the form as text.
class ScriptExport
{
public:
    static const QString kUsaOnlyMessage;

    // fromCountry and toCountry are both exactly "USA".
    static bool isAvailable(const RateQuery& query);
    // Call only when isAvailable.
    static ClipboardExport build(const ExportSource& source);
};
