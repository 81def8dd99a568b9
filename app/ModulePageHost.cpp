#include "app/ModulePageHost.h"

#include "query/rate_query.h"

namespace {

// Where the module's page sits in its parent, in pixels.
const QPoint kPagePosition(5, 30);

// Runs one call into a module's page code; false when it let an exception out. Nothing may
// cross the module boundary, and the host goes on as if the call had failed.
template <typename Call> bool guarded(Call call)
{
    try {
        call();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

ModulePageHost::ModulePageHost(QWidget* parent) : m_parent(parent) {}

ModulePageHost::~ModulePageHost()
{
    discard();
}

void ModulePageHost::show(const QString& path)
{
    m_module = LoadedModule::load(path, nullptr);
    if (!m_module || !m_module->createRQMCfgDialog())
        return;
    const CreateRQMCfgDialogFunction create = m_module->createRQMCfgDialog();
    RQMOptionsPage* page = nullptr;
    QWidget* widget = nullptr;
    guarded([&] {
        page = create(m_parent);
        widget = page ? static_cast<QWidget*>(page->Widget()) : nullptr;
    });
    if (!widget) {
        // A page without a widget is a page the host cannot place, nor release safely later.
        return;
    }
    m_page = page;
    m_widget = widget;
    m_widget->move(kPagePosition);
    m_widget->show();
}

void ModulePageHost::save()
{
    RQMOptionsPage* page = m_page;
    // A page whose values could not be taken stores nothing; it is deleted below.
    if (page && m_widget && guarded([page] { page->UpdateData(true); }))
        // Stores the options and destroys the page with its widget.
        guarded([page] { page->DestroyWindow(); });
    release();
}

void ModulePageHost::discard()
{
    release();
}

void ModulePageHost::release()
{
    // Deleted while its module is loaded, since its destructors are the module's code: also a
    // page that was to go in DestroyWindow but is still there (deleted later, or not at all).
    QWidget* widget = m_widget.data();
    guarded([widget] { delete widget; });
    m_page = nullptr;
    m_widget = nullptr;
    m_module.reset();
}
