#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QWidget;
class RunController;
class ShipmentForm;
class StatusLine;

// What a press of the rates button does before a run: a form that cannot be sent starts
// nothing; the status line names the wrong box and the focus goes there. A first, empty form
// brings the getting-started window instead, while the user wants it. A press during a run
// cancels it. Without the home post code no carrier is asked: the status line says where to set
// it.
class RatesPress : public QObject
{
    Q_OBJECT

public:
    // startDirectory: where the help pages are; window: the getting-started window's owner.
    RatesPress(ShipmentForm& form, RunController& run, StatusLine& status,
               const QString& startDirectory, QWidget* window);

    void press();

private:
    // The form passed the check, but the run found the request incomplete all the same (a
    // number too large for the carriers).
    void sayIncomplete();
    std::optional<QString> homeProblem() const;

    ShipmentForm& m_form;
    RunController& m_run;
    StatusLine& m_status;
    QString m_startDirectory;
    QWidget* m_window;
};
