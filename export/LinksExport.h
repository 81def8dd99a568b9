#pragma once

#include "export/ClipboardExport.h"
#include "export/ExportSource.h"

// "Copy L&inks": one anchor per exported quote row, the service linked to its quote's page (a
// row without a record has no page and is left out). The text block is that HTML without its
// comments when textAsHtml, otherwise "service - link" lines, and none at all when there is no
// line.
class LinksExport
{
public:
    static ClipboardExport build(const ExportSource& source, bool textAsHtml);
};
