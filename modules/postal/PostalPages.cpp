// The page of Posterna.rqm's page library.
#include "modules/postal/PostalOptionsPage.h"

OptionsPage* makeThisCarrierPage(QWidget* parent, const PageOptionAccess& options)
{
    return new PostalOptionsPage(parent, options);
}
