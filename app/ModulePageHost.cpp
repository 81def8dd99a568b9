#include "app/ModulePageHost.h"

#include "query/rate_query.h"

namespace {

// Where the module's page sits in its parent, in pixels.
const QPoint kPagePosition(5, 30);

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
    m_page = m_module->createRQMCfgDialog()(m_parent);
    m_widget = m_page ? static_cast<QWidget*>(m_page->Widget()) : nullptr;
    if (!m_widget) {
        // A page without a widget is a page the host cannot place, nor release safely later.
        m_page = nullptr;
        return;
    }
    m_widget->move(kPagePosition);
    m_widget->show();
}

void ModulePageHost::save()
{
    if (m_page && m_widget) {
        m_page->UpdateData(true);
        // Stores the options and destroys the page with its widget.
        m_page->DestroyWindow();
    }
    m_page = nullptr;
    m_widget = nullptr;
    m_module.reset();
}

void ModulePageHost::discard()
{
    // Deleted while its module is loaded: its destructors are the module's code.
    delete m_widget.data();
    m_page = nullptr;
    m_widget = nullptr;
    m_module.reset();
}
