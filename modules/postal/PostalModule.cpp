// The carrier and the options page that the shared module runtime serves in Posterna.rqm.
#include "modules/postal/PostalCarrier.h"
#include "modules/postal/PostalOptionsPage.h"

Carrier& thisCarrier()
{
    static PostalCarrier carrier;
    return carrier;
}

RQMOptionsPage* thisCarrierOptionsPage(void* parent)
{
    return new PostalOptionsPage(static_cast<QWidget*>(parent));
}
