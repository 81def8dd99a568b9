#pragma once

#include "modules/runtime/pages/OptionsPage.h"

// Posterna's options: the extra services priced with every quote, the certificate of mailing
// abroad, the two optional services, and whether the module takes part at all.
class PostalOptionsPage : public OptionsPage
{
public:
    PostalOptionsPage(QWidget* parent, const PageOptionAccess& options);
};
