// The one carrier of Parcelon.rqm and its options page.
#include "modules/parcel/ParcelCarrier.h"
#include "modules/parcel/ParcelOptionsPage.h"

Carrier& thisCarrier()
{
    static ParcelCarrier carrier;
    return carrier;
}

RQMOptionsPage* thisCarrierOptionsPage(void* parent)
{
    return new ParcelOptionsPage(static_cast<QWidget*>(parent));
}
