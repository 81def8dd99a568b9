// The page of RateSheets.rqm's page library.
#include "modules/ratesheets/RateSheetsOptionsPage.h"

OptionsPage* makeThisCarrierPage(QWidget* parent, const PageOptionAccess& options)
{
    return new RateSheetsOptionsPage(parent, options);
}
