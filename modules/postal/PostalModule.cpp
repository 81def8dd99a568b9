// The carrier that the shared module runtime serves in Posterna.rqm.
#include "modules/postal/PostalCarrier.h"

Carrier& ThisCarrier()
{
    static PostalCarrier carrier;
    return carrier;
}
