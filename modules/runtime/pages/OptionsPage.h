#pragma once

#include "modules/runtime/PageLibraryEntry.h"
#include "modules/runtime/pages/BoundOption.h"
#include "modules/runtime/pages/HostOption.h"
#include <quotera/rate_query.h>

#include <QWidget>

#include <vector>

// A module's options page as the program hosts it: a hidden child of the program's widget,
// sized from its dialog template, made by the module's page library. The page is its own widget,
// so the program's deleting the widget releases it, and DestroyWindow, after storing the options,
// deletes it at once: nothing of it is left for the program to run once the module, and with it
// the page library, is unloaded.
class OptionsPage : public QWidget, public RQMOptionsPage
{
public:
    ~OptionsPage() override = default;

    bool UpdateData(bool saveAndValidate) override;
    bool DestroyWindow() override;
    void* Widget() override;

protected:
    // options: how the module that loaded the page library reads and writes its options.
    OptionsPage(QWidget* parent, const PageOptionAccess& options);

    // The page's options, in the order they are written; reads them and shows them.
    void bindOptions(std::vector<BoundOption> options);
    // The carrier host settings the module reads, edited in the dialog that advanced opens;
    // stored after the options.
    void bindHosts(QAbstractButton* advanced, std::vector<HostOption> hosts);

private:
    void editHosts();

    PageOptionAccess m_access;
    std::vector<BoundOption> m_options;
    std::vector<HostOption> m_hosts;
};

// Defined by each module's page library: that module's page.
OptionsPage* makeThisCarrierPage(QWidget* parent, const PageOptionAccess& options);
