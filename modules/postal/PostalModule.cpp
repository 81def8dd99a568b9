// The carrier that the shared module runtime serves in Posterna.rqm, and the library that makes
// its options page.
#include "modules/postal/PostalCarrier.h"

Carrier& thisCarrier()
{
    static PostalCarrier carrier;
    return carrier;
}

const char* thisCarrierPageLibrary()
{
    return QUOTERA_PAGE_LIBRARY;
}
