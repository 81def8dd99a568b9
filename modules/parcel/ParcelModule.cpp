// The one carrier of Parcelon.rqm.
#include "modules/parcel/ParcelCarrier.h"

Carrier& ThisCarrier()
{
    static ParcelCarrier carrier;
    return carrier;
}
