/*
 * Installs itself as an event filter on each box of the form and, for an editable drop-down, on
 * its line edit as well. A plain Return or keypad Enter in any of them calls press unless
 * isRunning reports a run, and the key is consumed either way. Other keys and events pass on
 * unchanged.
 */
#include "app/EnterStartsRates.h"

#include "app/ShipmentForm.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

EnterStartsRates::EnterStartsRates(const ShipmentControls& form, std::function<bool()> isRunning,
                                   std::function<void()> press, QObject* parent)
    : QObject(parent), m_isRunning(std::move(isRunning)), m_press(std::move(press))
{
    // The casts give the list one element type; watch skips any box that is null.
    for (QWidget* box : {static_cast<QWidget*>(form.recentItems),
                         static_cast<QWidget*>(form.country), static_cast<QWidget*>(form.postCode),
                         static_cast<QWidget*>(form.weight), static_cast<QWidget*>(form.ounces),
                         static_cast<QWidget*>(form.value), static_cast<QWidget*>(form.length),
                         static_cast<QWidget*>(form.height), static_cast<QWidget*>(form.width)})
        watch(box);
}

void EnterStartsRates::watch(QWidget* box)
{
    if (!box)
        return;
    box->installEventFilter(this);
    // An editable list takes its keys in its own line.
    if (auto* list = qobject_cast<QComboBox*>(box); list && list->lineEdit())
        list->lineEdit()->installEventFilter(this);
}

bool EnterStartsRates::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad flag is dropped so keypad Enter counts as plain, while Shift+Enter or Ctrl+Enter
    // still pass on.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    if (!m_isRunning())
        m_press();
    // Consumed even during a run, so the box itself never acts on Enter.
    return true;
}
