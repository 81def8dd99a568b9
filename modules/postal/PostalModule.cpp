// The carrier that the shared module runtime serves in Posterna.rqm.
#include "modules/postal/PostalCarrier.h"

Carrier& thisCarrier()
{
    static PostalCarrier carrier;
    return carrier;
}
