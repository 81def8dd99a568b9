#include "modules/runtime/pages/OptionsPage.h"

#include "modules/runtime/OptionsScope.h"
#include "modules/runtime/pages/DialogUnits.h"

#include <utility>

namespace {

// Every module's dialog template is this size.
constexpr int kTemplateWidth = 250;
constexpr int kTemplateHeight = 95;

} // namespace

OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent)
{
    // Hidden explicitly: a child not hidden would come up with its parent before the program
    // has placed it.
    hide();
    resize(DialogUnits(font()).size(kTemplateWidth, kTemplateHeight));
}

void OptionsPage::bindOptions(std::vector<BoundOption> options)
{
    m_options = std::move(options);
    for (BoundOption& option : m_options)
        option.read();
    UpdateData(false);
}

bool OptionsPage::UpdateData(bool saveAndValidate)
{
    for (BoundOption& option : m_options) {
        if (saveAndValidate)
            option.take();
        else
            option.show();
    }
    return true;
}

bool OptionsPage::DestroyWindow()
{
    bool stored = true;
    // Nothing may cross the module boundary, and the page must go even when the settings store
    // cannot take what it is given.
    try {
        const OptionsScope scope;
        for (const BoundOption& option : m_options)
            option.write();
    } catch (...) {
        stored = false;
    }
    delete this;
    return stored;
}

void* OptionsPage::Widget()
{
    return static_cast<QWidget*>(this);
}
