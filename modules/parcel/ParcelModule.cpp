// The one carrier of Parcelon.rqm and the library that makes its options page.
#include "modules/parcel/ParcelCarrier.h"

Carrier& thisCarrier()
{
    static ParcelCarrier carrier;
    return carrier;
}

const char* thisCarrierPageLibrary()
{
    return QUOTERA_PAGE_LIBRARY;
}
