#pragma once

#include "app/ModulePageHost.h"

#include <QStringList>
#include <QWidget>

class QComboBox;

// The configuration's "Shipper Options" page: the carrier modules a query run would find and the
// options page of the one chosen. Choosing another module stores the shown module's options
// at once, so they stay stored even when the dialog is cancelled.
class ShipperOptionsPage : public QWidget
{
    Q_OBJECT

public:
    explicit ShipperOptionsPage(QWidget* parent = nullptr);

    // The template's size, so that the tab control around the page makes room for it.
    QSize sizeHint() const override { return minimumSize(); }

    // "&Save": the shown module page stores its options; the module is unloaded.
    void save();
    // "&Cancel" or the dialog going: the shown page goes unsaved; the module is unloaded.
    void discard();

    const ModulePageHost& host() const { return m_host; }

private:
    void changeModule();
    static void followInTabOrder(QWidget* first, QWidget* page);

    QComboBox* m_modules = nullptr;
    QStringList m_modulePaths; // in the order of m_modules' entries
    ModulePageHost m_host{this};
};
