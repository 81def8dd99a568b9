#pragma once

#include "modules/runtime/pages/OptionsPage.h"

// Parcelon's options: the package type and pickup type sent with every request, whether the
// destination is residential, and whether the module takes part at all.
class ParcelOptionsPage : public OptionsPage
{
public:
    ParcelOptionsPage(QWidget* parent, const PageOptionAccess& options);
};
