/*
 * Routes a press of the rates button. During a run the press goes straight to the run controller.
 * Otherwise the typed form is checked first and then the stored home post code, and only when both
 * pass does a run start. A failed form check names the problem on the status line and focuses the
 * wrong box.
 */
#include "app/RatesPress.h"

#include "app/GettingStartedWindow.h"
#include "app/RunController.h"
#include "app/ShipmentForm.h"
#include "app/StatusLine.h"
#include "settings/HomeRecord.h"

#include <QLineEdit>
#include <QWidget>

RatesPress::RatesPress(ShipmentForm& form, RunController& run, StatusLine& status,
                       const QString& startDirectory, QWidget* window)
    : QObject(window), m_form(form), m_run(run), m_status(status), m_startDirectory(startDirectory),
      m_window(window)
{
    connect(&m_run, &RunController::incompleteForm, this, &RatesPress::sayIncomplete);
}

void RatesPress::press()
{
    if (m_run.isActive()) {
        m_run.press(m_form.values());
        return;
    }
    const FormCheck::Typed typed = m_form.typed();
    const std::optional<FormCheck::Problem> problem = FormCheck::firstProblem(typed);
    if (!problem) {
        if (const std::optional<QString> home = homeProblem()) {
            m_status.showMessage(*home);
            return;
        }
        m_run.press(m_form.values());
        return;
    }
    m_status.showMessage(problem->text);
    QWidget* wrong = m_form.control(problem->box);
    wrong->setFocus(Qt::OtherFocusReason);
    // Selected, so that typing replaces it.
    if (auto* box = qobject_cast<QLineEdit*>(wrong))
        box->selectAll();
    // Shown only for a form with nothing typed, after the focus has moved.
    if (FormCheck::isBlank(typed))
        GettingStartedWindow::showIfWanted(m_startDirectory, m_window);
}

std::optional<QString> RatesPress::homeProblem() const
{
    const RateQuery home = homeRecord();
    // The home record's country decides whether its post code is required at all.
    return FormCheck::homeProblem(
        QString::fromStdString(home.fromPostCode),
        m_form.countries().needsPostCode(QString::fromStdString(home.fromCountry)));
}

void RatesPress::sayIncomplete()
{
    m_status.showMessage(QStringLiteral("The parcel cannot be sent as typed: check that the "
                                        "weight and the sizes are ordinary numbers"));
}
