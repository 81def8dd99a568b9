#pragma once

#include "export/ClipboardExport.h"
#include "export/ExportSource.h"

// "Copy &Table": the custom texts around an HTML table of the title row and the exported rows,
// service cells linked to their quotes' pages when "LinkInTables" is on. The text block is that
// HTML without its comments when textAsHtml, otherwise the fixed-width text table with the
// custom texts' tags removed.
class TableExport
{
public:
    static ClipboardExport build(const ExportSource& source, bool textAsHtml);
};
