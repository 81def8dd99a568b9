#include "modules/runtime/pages/OptionsPage.h"

#include "dialogunits/DialogUnits.h"
#include "modules/runtime/pages/AdvancedHostsDialog.h"

#include <QAbstractButton>

#include <utility>

namespace {

// Every module's dialog template is this size.
constexpr int kTemplateWidth = 250;
constexpr int kTemplateHeight = 95;

// The module's writes of one store, gathered while an object of this lives.
class PageWrites
{
public:
    explicit PageWrites(const PageOptionAccess& access) : m_access(access)
    {
        m_access.beginWrites();
    }
    ~PageWrites() { m_access.endWrites(); }
    PageWrites(const PageWrites&) = delete;
    PageWrites& operator=(const PageWrites&) = delete;

private:
    const PageOptionAccess& m_access;
};

} // namespace

OptionsPage::OptionsPage(QWidget* parent, const PageOptionAccess& options)
    : QWidget(parent), m_access(options)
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
        option.read(m_access);
    UpdateData(false);
}

void OptionsPage::bindHosts(QAbstractButton* advanced, std::vector<HostOption> hosts)
{
    m_hosts = std::move(hosts);
    for (HostOption& host : m_hosts)
        host.read(m_access);
    connect(advanced, &QAbstractButton::clicked, this, &OptionsPage::editHosts);
}

void OptionsPage::editHosts()
{
    AdvancedHostsDialog dialog(m_hosts, m_access.isValidHost, this);
    if (dialog.exec() == QDialog::Accepted)
        m_hosts = dialog.hosts();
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
        const PageWrites writes(m_access);
        for (const BoundOption& option : m_options)
            option.write(m_access);
        for (const HostOption& host : m_hosts)
            host.write(m_access);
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
