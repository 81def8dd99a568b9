/*
 * Builds Posterna's options page with PageBuilder: three radio groups, five check boxes, labels,
 * frames and an advanced button. Each widget gets its own id and is placed by its own rectangle.
 * After layOut, bindOptions ties each option name to its widgets with the default it takes when
 * nothing is stored, and bindHosts ties the advanced button to the two calculator host settings.
 */
#include "modules/postal/PostalOptionsPage.h"

#include "modules/postal/PostalOptions.h"
#include "modules/runtime/pages/PageBuilder.h"

#include <QCheckBox>
#include <QPushButton>

PostalOptionsPage::PostalOptionsPage(QWidget* parent, const PageOptionAccess& options)
    : OptionsPage(parent, options)
{
    PageBuilder b(this);
    b.text("Additional Services:", {5, 5, 64, 10});
    b.frame({5, 12, 73, 74});
    // "Certified" comes before "Insurance" although its id is higher: the position is stored.
    const std::vector<QAbstractButton*> special = b.radioGroup({
        {2001, "None", {11, 22, 34, 10}},
        {2003, "Certified", {11, 32, 49, 10}},
        {2002, "Insurance", {11, 42, 49, 10}},
        {2004, "Registered", {11, 52, 49, 10}},
        {2005, "Collect", {11, 62, 49, 10}},
        {2006, "Return Receipt", {11, 72, 61, 10}},
    });
    // Creation order differs from screen order: by their rectangles, Return Receipt sits above
    // Restrict Delivery.
    QCheckBox* restrict = b.checkBox({2007, "Restrict Delivery", {170, 74, 65, 9}});
    QCheckBox* returnReceipt = b.checkBox({2008, "Return Receipt", {170, 64, 66, 9}});
    b.frame({81, 12, 93, 42});
    // The stored Confirm value is the position in this group, 0 to 2, which is the range
    // PostalOptions::confirm accepts.
    const std::vector<QAbstractButton*> confirm = b.radioGroup({
        {2009, "None", {86, 20, 34, 10}},
        {2010, "Delivery Confirmation", {86, 30, 82, 10}},
        {2011, "Signature Confirmation", {86, 40, 85, 10}},
    });
    QCheckBox* boundPrintedMatter = b.checkBox({2012, "Bound Printed Matter", {85, 64, 79, 9}});
    QCheckBox* mediaMail = b.checkBox({2013, "Media Mail", {85, 74, 66, 9}});
    // Both are sold only for books and recorded media; the boxes stay as the user sets them.
    b.text("(books and media only)", {85, 85, 85, 9});
    b.text("Include:", {82, 55, 28, 10});
    QCheckBox* enabled = b.checkBox({1038, "&Enable Lookup", {83, 5, 77, 8}});
    b.frame({179, 12, 58, 42});
    // Positions 0 to 2, the three values PostalOptions::certificateOfMailing accepts for COM.
    const std::vector<QAbstractButton*> certificate = b.radioGroup({
        {2014, "None", {181, 20, 34, 10}},
        {2015, "Form 3817", {181, 30, 48, 10}},
        {2016, "Form 3877", {181, 40, 49, 10}},
    });
    b.text("COM ( Int'l )", {180, 5, 53, 10});
    QPushButton* advanced = b.button({2017, "Ad&vanced...", {175, 83, 62, 12}});
    b.layOut();

    // These defaults match the ones PostalOptions falls back on. MM and BPM are 1, as
    // includeMediaMail and includeBoundPrintedMatter default to true. The other options
    // PostalOptions reads are 0.
    bindOptions({
        BoundOption::choice("Confirm", 0, confirm),
        BoundOption::choice("Special", 0, special),
        BoundOption::check("Restrict", 0, restrict),
        BoundOption::check("Return", 0, returnReceipt),
        BoundOption::check("MM", 1, mediaMail),
        BoundOption::check("BPM", 1, boundPrintedMatter),
        BoundOption::check("Enabled", 1, enabled),
        BoundOption::choice("COM", 0, certificate),
    });
    // The host defaults are the same constants PostalOptions::domesticAddress and
    // internationalAddress read with, so an untouched page and the lookups name the same
    // calculators.
    bindHosts(advanced, {
                            {"DomesticHost", "Domestic rates calculator", kDefaultDomesticHost},
                            {"InternationalHost", "International rates calculator",
                             kDefaultInternationalHost},
                        });
}
