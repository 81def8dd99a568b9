#pragma once

#include "query/ModuleOutcome.h"
#include "query/QueryRun.h"

#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

struct FormValues;
class ResultsTable;

// What the rates button does: start a query run for the form, or cancel the one in progress,
// and a progress tick every 200 ms while a run is on, which counts the carriers that have
// answered. The run is over for the window at the first tick that finds no module worker left.
class RunController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 200;

    explicit RunController(ResultsTable& table, QObject* parent = nullptr);

    // Cancels a run in progress; otherwise starts one for form, with the home address from the
    // settings. An incomplete form starts nothing.
    void press(const FormValues& form);
    // From the press that started a run until the tick that ended it.
    bool isActive() const { return m_ticks.isActive(); }
    void cancel();
    // Called on the window's thread by each run with a named parcel, before any module is asked.
    void setRecentItemHook(std::function<void(const RateQuery& request)> hook);
    // Waits up to timeoutMs for the module workers to end; true when none is left.
    bool waitForWorkers(int timeoutMs);
    // The record the last press read from the form (also an incomplete one); before the first
    // press, the configured origin with zeros and empty texts.
    RateQuery currentQuery() const;

signals:
    void runStarted();
    // At every tick of a run: of the carriers asked, how many have finished.
    void answersChanged(int answered, int asked);
    void runEnded(const std::vector<ModuleOutcome>& outcomes);
    // The form lacks a weight, a dimension or the destination country.
    void incompleteForm();

private:
    void tick();

    QueryRun m_run;
    std::optional<RateQuery> m_currentQuery;
    QTimer m_ticks;
};
