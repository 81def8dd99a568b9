#pragma once

#include "dialogunits/DialogUnits.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Makes the controls of one dialog or page in dialog units of its font. Each control gets its
// identifier as objectName and an accessible name, so that tests, code and screen readers find it
// by the same words; controls are made in tab order. The program's own dialogs are drawn for the
// fonts they are shown in, so each control takes its place as given and only a label grows to its
// caption; a module's page, drawn for a narrower font than most, is laid out by the pages'
// TemplateLayout, which moves whole columns along.
class DialogLayout
{
public:
    using Place = DialogPlace;

    explicit DialogLayout(QWidget* dialog);

    const DialogUnits& units() const { return m_units; }

    // Names and places a control made elsewhere.
    template <typename Control>
    Control* place(Control* control, int id, const QString& accessibleName, Place at) const
    {
        name(control, id, accessibleName);
        control->setGeometry(m_units.rect(at));
        return control;
    }

    QCheckBox* checkBox(int id, const QString& caption, Place at) const;
    QLineEdit* edit(int id, const QString& accessibleName, Place at) const;
    QComboBox* dropDownList(int id, const QString& accessibleName, Place at) const;
    QPushButton* button(int id, const QString& caption, Place at) const;
    // A label in front of buddy, whose accessible name it gives; as wide as its text needs.
    QLabel* label(const QString& caption, Place at, QWidget* buddy) const;

    // The caption without its mnemonic marker.
    static QString plain(const QString& caption);

private:
    static void name(QWidget* control, int id, const QString& accessibleName);

    QWidget* m_dialog;
    DialogUnits m_units;
};
