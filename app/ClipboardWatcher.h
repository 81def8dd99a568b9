#pragma once

#include "app/ShipmentForm.h"

#include <QByteArray>
#include <QObject>

// Watches the clipboard for copied text and fills the shipment form from it. Joining is
// listening to the clipboard's change signal (the CLIPBOARD selection on X11); leaving stops
// listening. A grab never starts a query; a text in which nothing was found leaves the form as it
// was. It asks for the window to come up only for new text in which something was found, and
// only when "AutoFront" is set.
class ClipboardWatcher : public QObject
{
    Q_OBJECT

public:
    // form: filled by every grab, its country list searched; it outlives the watcher.
    explicit ClipboardWatcher(ShipmentForm& form, QObject* parent = nullptr);

    // Joins or leaves; joining twice listens once.
    void setWatching(bool watching);

    // Whether a change heard while watching is grabbed. Cleared by the program's own copies
    // while they write, so that they are not grabbed.
    void setGrabbing(bool grabbing) { m_grabbing = grabbing; }
    bool isGrabbing() const { return m_grabbing; }

signals:
    // After every grab, whether or not it found anything.
    void grabbed();
    // After a grab that wrote the form: the form as it was before, and what was filled, in words.
    void filled(const ShipmentForm::Snapshot& before, const QString& summary);
    void bringUpRequested();

private:
    void onChanged();
    void grab();

    ShipmentForm& m_form;
    // The last text grabbed, as the grab read it; none at start-up.
    QByteArray m_grabText;
    bool m_watching = false;
    bool m_grabbing = true;
};
