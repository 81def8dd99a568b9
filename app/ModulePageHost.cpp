#include "app/ModulePageHost.h"

#include <quotera/rate_query.h>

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
    discardAndUnload();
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
        if (!page)
            showNote(moduleNote());
        return;
    }
    m_page = page;
    m_widget = widget;
    m_widget->move(kPagePosition);
    m_widget->show();
}

QString ModulePageHost::moduleNote() const
{
    const LastQueryNoteFunction note = m_module->lastQueryNote();
    const char* text = nullptr;
    guarded([&] { text = note ? note() : nullptr; });
    return text ? QString::fromUtf8(text) : QString();
}

void ModulePageHost::showNote(const QString& why)
{
    // A module that says nothing about it simply has no options to show.
    if (why.isEmpty())
        return;
    const QString title = m_module->fileTitle();
    m_note = new QLabel(QStringLiteral("The options of %1 cannot be shown: %2.").arg(title, why),
                        m_parent);
    m_note->setObjectName(QStringLiteral("ModulePageNote"));
    m_note->setAccessibleName(QStringLiteral("%1 options").arg(title));
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_note->setGeometry(QRect(kPagePosition, QSize(m_parent->width() - 2 * kPagePosition.x(),
                                                   m_parent->height() - kPagePosition.y())));
    m_note->show();
}

void ModulePageHost::saveAndUnload()
{
    RQMOptionsPage* page = m_page;
    // A page whose values could not be taken stores nothing; it is deleted below.
    if (page && m_widget && guarded([page] { page->UpdateData(true); }))
        // Stores the options and destroys the page with its widget.
        guarded([page] { page->DestroyWindow(); });
    release();
}

void ModulePageHost::discardAndUnload()
{
    release();
}

void ModulePageHost::release()
{
    // Deleted while its module is loaded, since its destructors are the module's code: also a
    // page that was to go in DestroyWindow but is still there (deleted later, or not at all).
    QWidget* widget = m_widget.data();
    guarded([widget] { delete widget; });
    delete m_note.data();
    m_page = nullptr;
    m_widget = nullptr;
    m_module.reset();
}
