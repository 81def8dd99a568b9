#pragma once

#include "query/LoadedModule.h"
#include <quotera/rate_query.h>

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

// One shipped module's options page as the configuration dialog hosts it: the module file of
// the program folder loaded through the host's loader, its page made in a widget of the test's,
// then saved (UpdateData, then DestroyWindow) or dropped (the widget deleted), and the module
// unloaded only after the page has gone. Whatever is left at the end is dropped the same way.
// The test binary runs with an application object on the offscreen platform.
class HostedOptionsPage
{
public:
    // moduleFile: "Parcelon.rqm", for example.
    explicit HostedOptionsPage(const QString& moduleFile);
    ~HostedOptionsPage();
    HostedOptionsPage(const HostedOptionsPage&) = delete;
    HostedOptionsPage& operator=(const HostedOptionsPage&) = delete;

    // The module's page widget; null when the module or its page could not be had.
    QWidget* page() const { return m_page ? static_cast<QWidget*>(m_page->Widget()) : nullptr; }
    RQMOptionsPage* options() const { return m_page; }
    QWidget& parent() { return m_parent; }
    const QString& modulePath() const { return m_path; }

    // The control with this identifier, or null.
    template <typename Control> Control* control(int id) const
    {
        QWidget* shown = page();
        return shown ? shown->findChild<Control*>(QString::number(id)) : nullptr;
    }

    void save();
    void drop();
    // Drops the page if it is still there, then unloads the module.
    void unload();

    // An option of this module's settings section as stored; nothing stored gives missing.
    std::int32_t stored(const char* name, std::int32_t missing = -999) const;

private:
    QString m_path;
    QWidget m_parent;
    std::unique_ptr<LoadedModule> m_module;
    RQMOptionsPage* m_page = nullptr;
};
