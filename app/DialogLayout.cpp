/*
 * Creates controls as children of one dialog, names each by its numeric id and accessible name,
 * and places it with the DialogUnits taken from the dialog's font. Check boxes and buttons take
 * their accessible names from their captions with the mnemonic marker removed. A label passes that
 * plain caption to its buddy as the buddy's accessible name.
 */
#include "app/DialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

DialogLayout::DialogLayout(QWidget* dialog) : m_dialog(dialog), m_units(dialog->font()) {}

QCheckBox* DialogLayout::checkBox(int id, const QString& caption, Place at) const
{
    return place(new QCheckBox(caption, m_dialog), id, plain(caption), at);
}

QLineEdit* DialogLayout::edit(int id, const QString& accessibleName, Place at) const
{
    return place(new QLineEdit(m_dialog), id, accessibleName, at);
}

QComboBox* DialogLayout::dropDownList(int id, const QString& accessibleName, Place at) const
{
    auto* list = place(new QComboBox(m_dialog), id, accessibleName, at);
    list->setEditable(false);
    return list;
}

QPushButton* DialogLayout::button(int id, const QString& caption, Place at) const
{
    auto* button = place(new QPushButton(caption, m_dialog), id, plain(caption), at);
    // Without auto-default, Enter presses only a button made default explicitly, such as Save or
    // OK.
    button->setAutoDefault(false);
    return button;
}

QLabel* DialogLayout::label(const QString& caption, Place at, QWidget* buddy) const
{
    auto* label = new QLabel(caption, m_dialog);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QRect rect = m_units.rect(at);
    // A wider font than the layout was drawn for must not cut the caption.
    rect.setWidth(std::max(rect.width(), label->sizeHint().width()));
    label->setGeometry(rect);
    if (buddy)
        buddy->setAccessibleName(plain(caption));
    return label;
}

QString DialogLayout::plain(const QString& caption)
{
    // Example: "&Save" becomes "Save".
    return QString(caption).remove(u'&');
}

void DialogLayout::name(QWidget* control, int id, const QString& accessibleName)
{
    // Id 0 means no identifier, so the object name is left as it was.
    if (id != 0)
        control->setObjectName(QString::number(id));
    control->setAccessibleName(accessibleName);
}
