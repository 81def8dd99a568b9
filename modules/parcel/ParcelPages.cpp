// The page of Parcelon.rqm's page library.
#include "modules/parcel/ParcelOptionsPage.h"

OptionsPage* makeThisCarrierPage(QWidget* parent, const PageOptionAccess& options)
{
    return new ParcelOptionsPage(parent, options);
}
