#include "app/RunController.h"

#include "record/FormValues.h"
#include "settings/HomeRecord.h"

RunController::RunController(ResultsTable& table, QObject* parent) : QObject(parent), m_run(table)
{
    m_ticks.setInterval(kTickMs);
    connect(&m_ticks, &QTimer::timeout, this, &RunController::tick);
}

void RunController::press(const FormValues& form)
{
    // Until the tick that ends it the run is on, and the button cancels, even when its last
    // worker has just finished.
    if (isActive() || m_run.isRunning()) {
        m_run.cancel();
        return;
    }
    const RateQuery home = homeRecord();
    RateQuery request;
    encodeForm(form, home.fromPostCode, home.fromCountry, &request);
    m_currentQuery = request;
    const QueryRun::StartResult result = m_run.start(request);
    if (result == QueryRun::StartResult::IncompleteRequest) {
        emit incompleteForm();
        return;
    }
    if (result == QueryRun::StartResult::AlreadyRunning) {
        m_run.cancel();
        return;
    }
    // Also when no module takes part: the run is over, and the next tick says so.
    m_ticks.start();
    emit runStarted();
}

void RunController::cancel()
{
    m_run.cancel();
}

void RunController::setRecentItemHook(std::function<void(const RateQuery&)> hook)
{
    m_run.setRecentItemHook(std::move(hook));
}

bool RunController::waitForWorkers(int timeoutMs)
{
    return m_run.waitForFinished(timeoutMs);
}

RateQuery RunController::currentQuery() const
{
    return m_currentQuery ? *m_currentQuery : homeRecord();
}

void RunController::tick()
{
    const std::vector<ModuleOutcome> outcomes = m_run.outcomes();
    int asked = 0;
    int answered = 0;
    for (const ModuleOutcome& outcome : outcomes) {
        if (outcome.status != ModuleOutcome::Status::Ran)
            continue;
        ++asked;
        if (outcome.finished)
            ++answered;
    }
    emit answersChanged(answered, asked);
    if (m_run.isRunning())
        return;
    m_ticks.stop();
    emit runEnded(m_run.outcomes());
}
