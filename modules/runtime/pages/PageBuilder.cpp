/*
 * Creates each control as a child of the page and names it by its template identifier. It sets an
 * accessible name with the '&' marks removed and records the control in TemplateLayout with a
 * kind. The kind decides the sizing: captioned controls and texts may grow to their caption, while
 * lists, texts and fields take their own height. layOut places everything at once.
 */
#include "modules/runtime/pages/PageBuilder.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// fromUtf8 makes a QString with its own copy, so nothing given to the toolkit points into the
// module's text.
QString copied(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The layout's dialog units are taken from the page's font at this point.
PageBuilder::PageBuilder(QWidget* page) : m_page(page), m_layout(DialogUnits(page->font())) {}

void PageBuilder::name(QWidget* control, int id, const char* accessibleName) const
{
    // The object name is the identifier in decimal, so id 1003 becomes "1003".
    control->setObjectName(QString::number(id));
    // Removing '&' turns "&Domestic" into "Domestic", so the accessible name carries no mnemonic
    // marker.
    control->setAccessibleName(copied(accessibleName).remove(QLatin1Char('&')));
}

QLabel* PageBuilder::text(const char* caption, DialogPlace place, QWidget* buddy)
{
    auto* label = new QLabel(copied(caption), m_page);
    // A null buddy leaves the label without a control to move focus to.
    label->setBuddy(buddy);
    m_layout.add(label, place, TemplateLayout::Kind::Text);
    return label;
}

QGroupBox* PageBuilder::frame(DialogPlace place)
{
    auto* frame = new QGroupBox(m_page);
    m_layout.add(frame, place, TemplateLayout::Kind::Frame);
    return frame;
}

template <typename Button> Button* PageBuilder::captioned(const TemplateButton& button)
{
    auto* control = new Button(copied(button.caption), m_page);
    name(control, button.id, button.caption);
    m_layout.add(control, button.place, TemplateLayout::Kind::Captioned);
    return control;
}

QCheckBox* PageBuilder::checkBox(const TemplateButton& box)
{
    return captioned<QCheckBox>(box);
}

std::vector<QAbstractButton*> PageBuilder::radioGroup(std::initializer_list<TemplateButton> buttons)
{
    // Owned by the page and gone with it; it only keeps its buttons exclusive.
    auto* group = new QButtonGroup(m_page);
    std::vector<QAbstractButton*> made;
    for (const TemplateButton& button : buttons) {
        auto* control = new QRadioButton(copied(button.caption), m_page);
        name(control, button.id, button.caption);
        m_layout.add(control, button.place, TemplateLayout::Kind::Captioned);
        // Each button's group id is its position, starting at 0, which matches the position
        // BoundOption::choice stores for the same vector.
        group->addButton(control, static_cast<int>(made.size()));
        made.push_back(control);
    }
    return made;
}

QComboBox* PageBuilder::list(int id, const char* accessibleName, DialogPlace place,
                             std::initializer_list<const char*> items)
{
    auto* list = new QComboBox(m_page);
    name(list, id, accessibleName);
    for (const char* item : items)
        list->addItem(copied(item));
    // The closed list keeps its template width; the dropped-down one shows every item whole.
    QAbstractItemView* view = list->view();
    // The popup is at least as wide as its widest item plus both frame edges, while the closed box
    // keeps its template width.
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth());
    m_layout.add(list, place, TemplateLayout::Kind::List);
    return list;
}

QLineEdit* PageBuilder::lineEdit(int id, const char* accessibleName, DialogPlace place)
{
    auto* edit = new QLineEdit(m_page);
    name(edit, id, accessibleName);
    m_layout.add(edit, place, TemplateLayout::Kind::Field);
    return edit;
}

QPushButton* PageBuilder::button(const TemplateButton& button)
{
    auto* control = captioned<QPushButton>(button);
    // The program's dialog owns the default button; Enter on the page must not open this one.
    control->setAutoDefault(false);
    return control;
}

void PageBuilder::control(QWidget* control, int id, const char* accessibleName, DialogPlace place)
{
    // Reparenting makes the page the owner, so this control is deleted together with the page.
    control->setParent(m_page);
    name(control, id, accessibleName);
    m_layout.add(control, place, TemplateLayout::Kind::Fixed);
}

void PageBuilder::layOut()
{
    m_layout.apply();
}
