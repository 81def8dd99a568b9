#pragma once

#include "modules/runtime/pages/TemplateLayout.h"

#include <initializer_list>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A button of a dialog template: its identifier, caption and place.
struct TemplateButton
{
    int id;
    const char* caption;
    DialogPlace place;
};

// Makes the controls of a page from its dialog template, one call per template entry and in
// template order, so that the focus moves through them in that order, and layOut() places them
// once all are made (see TemplateLayout). Every text is copied: nothing a page hands to the toolkit
// points into the module, which is unloaded after the page has gone.
class PageBuilder
{
public:
    explicit PageBuilder(QWidget* page);

    QLabel* text(const char* caption, DialogPlace place, QWidget* buddy = nullptr);
    QGroupBox* frame(DialogPlace place);
    QCheckBox* checkBox(const TemplateButton& box);
    // One group of radio buttons, of which exactly one is checked, in template order.
    std::vector<QAbstractButton*> radioGroup(std::initializer_list<TemplateButton> buttons);
    // A drop-down list filled with items in order, so that a position is an option value. The
    // height of place includes the dropped-down part; the closed list takes its own height.
    QComboBox* list(int id, const char* accessibleName, DialogPlace place,
                    std::initializer_list<const char*> items);

    QLineEdit* lineEdit(int id, const char* accessibleName, DialogPlace place);
    QPushButton* button(const TemplateButton& button);
    // Any other control, made by the page, kept at its template place.
    void control(QWidget* control, int id, const char* accessibleName, DialogPlace place);

    void layOut();

private:
    void name(QWidget* control, int id, const char* accessibleName) const;
    // A control whose caption is its text, grown to it.
    template <typename Button> Button* captioned(const TemplateButton& button);

    QWidget* m_page;
    TemplateLayout m_layout;
};
