// The export of every module's page library; the page itself is the module's makeThisCarrierPage.
#include "modules/runtime/PageLibraryEntry.h"
#include "modules/runtime/pages/OptionsPage.h"

RQM_EXPORT RQMOptionsPage* CreateOptionsPage(void* parent, const PageOptionAccess* options);

RQMOptionsPage* CreateOptionsPage(void* parent, const PageOptionAccess* options)
{
    if (!options || !options->read || !options->write || !options->readText ||
        !options->writeText || !options->isValidHost)
        return nullptr;
    // Nothing may throw across the library boundary.
    try {
        return makeThisCarrierPage(static_cast<QWidget*>(parent), *options);
    } catch (...) {
        return nullptr;
    }
}
