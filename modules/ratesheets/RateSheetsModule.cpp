// The one carrier of RateSheets.rqm and the library that makes its options page.
#include "modules/ratesheets/RateSheetsCarrier.h"

Carrier& thisCarrier()
{
    static RateSheetsCarrier carrier;
    return carrier;
}

const char* thisCarrierPageLibrary()
{
    return QUOTERA_PAGE_LIBRARY;
}
