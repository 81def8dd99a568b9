#pragma once

#include "app/ShipmentForm.h"

#include <QObject>

class QWidget;

#include <optional>

// Takes back the latest clipboard grab in one step: the form as it was before the grab, kept
// until it is put back, the next grab replaces it, or the user edits the form.
class GrabUndo : public QObject
{
    Q_OBJECT

public:
    explicit GrabUndo(ShipmentForm& form, QObject* parent = nullptr);

    // Ctrl+Z anywhere in window takes the grab back while there is one; in a box it is the
    // box's own undo otherwise.
    void bindKeys(QWidget* window);

    void remember(const ShipmentForm::Snapshot& before);
    bool isAvailable() const { return m_before.has_value(); }
    // Puts the form back; false when there was nothing to take back.
    bool undo();
    void forget();

signals:
    void availabilityChanged(bool available);
    // The form is back as it was.
    void undone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShipmentForm& m_form;
    std::optional<ShipmentForm::Snapshot> m_before;
};
