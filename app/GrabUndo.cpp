#include "app/GrabUndo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

GrabUndo::GrabUndo(ShipmentForm& form, QObject* parent) : QObject(parent), m_form(form)
{
    connect(&m_form, &ShipmentForm::editedByUser, this, &GrabUndo::forget);
}

void GrabUndo::remember(const ShipmentForm::Snapshot& before)
{
    m_before = before;
    emit availabilityChanged(true);
}

bool GrabUndo::undo()
{
    if (!m_before)
        return false;
    const ShipmentForm::Snapshot before = *m_before;
    forget();
    m_form.restore(before);
    emit undone();
    return true;
}

void GrabUndo::forget()
{
    if (!m_before)
        return;
    m_before.reset();
    emit availabilityChanged(false);
}

void GrabUndo::bindKeys(QWidget* window)
{
    auto* keys = new QShortcut(QKeySequence::Undo, window);
    connect(keys, &QShortcut::activated, this, &GrabUndo::undo);
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

bool GrabUndo::eventFilter(QObject* watched, QEvent* event)
{
    // A box claims Ctrl+Z for itself; left unclaimed, it reaches the window's shortcut. Its own
    // undo has nothing to take back anyway: a grab sets whole texts, which empties that history.
    if (m_before && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
