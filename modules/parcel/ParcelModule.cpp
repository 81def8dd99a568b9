// The one carrier of Parcelon.rqm.
#include "modules/parcel/ParcelCarrier.h"

Carrier& thisCarrier()
{
    static ParcelCarrier carrier;
    return carrier;
}
