#pragma once

#include "query/LoadedModule.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class RQMOptionsPage;

// One carrier module's options page inside a page of the configuration dialog. The page's code
// lives in the module, so the module stays loaded while anything of the page exists and is
// unloaded only after the page has gone: saved (the page stores its options and destroys
// itself) or discarded (its widget deleted, nothing stored). A page still there after its
// DestroyWindow is deleted before the unload, and an exception from the page's code is stopped
// at the boundary.
class ModulePageHost
{
public:
    explicit ModulePageHost(QWidget* parent);
    ~ModulePageHost();
    ModulePageHost(const ModulePageHost&) = delete;
    ModulePageHost& operator=(const ModulePageHost&) = delete;

    // Loads the module file at path and shows its page at (5, 30) pixels in the parent. A module
    // that does not load or has no page shows nothing; one that offers a page but cannot make it
    // (a file of it missing) shows a note saying why instead. A loaded module stays loaded until
    // saveAndUnload() or discardAndUnload().
    void show(const QString& path);
    // Lets the shown page store its options, then unloads the module.
    void saveAndUnload();
    // Deletes the shown page without storing, then unloads the module.
    void discardAndUnload();

    bool isLoaded() const { return m_module != nullptr; }
    // The shown page's widget; null when none is shown.
    QWidget* pageWidget() const { return m_widget; }
    // The note shown in place of a page the module could not make; null when none is shown.
    QLabel* pageNote() const { return m_note; }

private:
    // What the module says about its latest call; empty when it says nothing.
    QString moduleNote() const;
    void showNote(const QString& why);
    // Deletes a page still there, then unloads the module.
    void release();

    QWidget* m_parent;
    std::unique_ptr<LoadedModule> m_module;
    RQMOptionsPage* m_page = nullptr;
    // Guards against a page whose widget went some other way: the page goes with it.
    QPointer<QWidget> m_widget;
    QPointer<QLabel> m_note;
};
