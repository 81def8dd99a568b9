#pragma once

#include "modules/runtime/pages/BoundOption.h"
#include "query/rate_query.h"

#include <QWidget>

#include <vector>

// A module's options page as the program hosts it: a hidden child of the program's widget,
// sized from its dialog template. The page is its own widget, so the program's deleting the
// widget releases it, and DestroyWindow, after storing the options, deletes it at once:
// nothing of it is left for the program to run once the module is unloaded.
class OptionsPage : public QWidget, public RQMOptionsPage
{
public:
    ~OptionsPage() override = default;

    bool UpdateData(bool saveAndValidate) override;
    bool DestroyWindow() override;
    void* Widget() override;

protected:
    explicit OptionsPage(QWidget* parent);

    // The page's options, in the order they are written; reads them and shows them.
    void bindOptions(std::vector<BoundOption> options);

private:
    std::vector<BoundOption> m_options;
};
