/*
 * Builds the Parcelon options page from two lists, a residential check box, an enable check box
 * and an Advanced button, then ties the controls to stored settings. Every control is created and
 * laid out before bindOptions and bindHosts are called.
 */
#include "modules/parcel/ParcelOptionsPage.h"

#include "modules/parcel/ParcelLookup.h"
#include "modules/parcel/ParcelOptions.h"
#include "modules/runtime/pages/PageBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

ParcelOptionsPage::ParcelOptionsPage(QWidget* parent, const PageOptionAccess& options)
    : OptionsPage(parent, options)
{
    PageBuilder b(this);
    b.text("Options:", {5, 2, 30, 10});
    // The lists are filled in the order of the carrier's codes: a position is the option value.
    QComboBox* package =
        b.list(2008, "Package Type:", {15, 36, 102, 69},
               {"Your Packaging", "Parcelon Letter", "Parcelon Express Box", "Parcelon Tube",
                "Parcelon Pak", "Parcelon Worldwide Express 10KG Box",
                "Parcelon Worldwide Express 25KG Box"});
    QComboBox* pickup = b.list(2009, "Pickup Type:", {119, 36, 102, 75},
                               {"Daily Pickup Service", "Retail Outlet", "On Call Air Pickup",
                                "One Time Pickup", "Drop-box Letter Center", "Customer Counter"});
    // Each label is given the list it names, so it can only follow that list's creation.
    b.text("Package Type:", {15, 27, 64, 9}, package);
    b.text("Pickup Type:", {119, 27, 64, 9}, pickup);
    QCheckBox* residential = b.checkBox({2007, "Residential Address", {15, 52, 76, 10}});
    QCheckBox* enabled = b.checkBox({1038, "&Enable Lookup", {15, 16, 77, 8}});
    QPushButton* advanced = b.button({2010, "Ad&vanced...", {175, 83, 62, 12}});
    b.layOut();

    // Each option is bound under the same name and default that ParcelOptions::read uses, so a
    // page never saved and a store never written send the same codes. Enabled starts on.
    bindOptions({
        BoundOption::list("Package", ParcelOptions::kDefaultPackage, package),
        BoundOption::list("Pickup", ParcelOptions::kDefaultPickup, pickup),
        BoundOption::check("Residential", ParcelOptions::kDefaultResidential, residential),
        BoundOption::check("Enabled", 1, enabled),
    });
    // The Advanced button edits "RateHost", the setting the lookup reads for the carrier's
    // address, starting from kDefaultRateHost.
    bindHosts(advanced, {{"RateHost", "Rate calculator", kDefaultRateHost}});
}
