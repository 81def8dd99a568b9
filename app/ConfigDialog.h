#pragma once

#include <QDialog>

class DialogLayout;
class DialogUnits;
class GeneralPage;
class QTabWidget;
class ShipperOptionsPage;

// "Configure Quotera": the program's settings on "General" and one carrier module's options on
// "Shipper Options". "&Save" writes both once every value is valid; "&Cancel" writes nothing
// more than a module change or the custom text dialog already stored.
class ConfigDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ConfigDialog(QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

signals:
    // After "&Save" wrote the settings: what the window shows at once.
    void saved(bool metric, bool taskTray);

private:
    void makeTabs(const DialogUnits& units);
    // "&Save", "&Cancel" and the logo, right of the pages.
    void makeColumn(const DialogLayout& layout);

    QTabWidget* m_tabs = nullptr;
    GeneralPage* m_general = nullptr;
    ShipperOptionsPage* m_shipper = nullptr;
};
