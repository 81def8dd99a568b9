#pragma once

#include "query/ModuleOutcome.h"
#include "query/ResultsTable.h"
#include <quotera/rate_query.h>

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class LoadedModule;

// One query run: every enabled carrier module asked for the same shipment, each on a worker
// thread of its own, at most kMaxWorkers at once, their quotes appended to a ResultsTable as they
// arrive.
//
// The record given to start() is sent as it is. The direction swap (what was typed is the
// origin) belongs to encodeForm, which the window's run uses; a caller that fills the record
// itself passes it already swapped. Nothing here swaps a second time.
//
// start() returns at once: a dispatcher thread starts the workers as slots free up, so neither a
// window's event loop nor a command line ever waits for a slot.
//
// The end of a run is reported by the finished callback and by waitForFinished(). The callback is
// called exactly once for every start() that returned Started, always on the run's dispatcher
// thread and never inside start(); the run counts as running until the callback has returned, so
// a start() from inside the callback returns AlreadyRunning, while a start() on another thread
// during the callback waits for it to return and then starts the new run. The callback must not
// wait for the thread that calls start(), cancel() or the destructor (that thread may be waiting
// for the dispatcher): a window posts a queued call from it and returns. A run must not be
// destroyed from its own callback.
//
// All methods may be called from any thread.
class QueryRun
{
public:
    static constexpr int kMaxWorkers = 4;

    enum class StartResult
    {
        Started,           // modules were found and workers are starting (or already done)
        NoModules,         // checked and prepared, but no module takes part; the run is over
        IncompleteRequest, // weight, a dimension or the destination country missing; nothing done
        AlreadyRunning,    // a run is in progress; nothing done (a window cancels instead)
        ThreadFailed,      // no thread could be started for the run; outcomes() say why
    };

    // The table must outlive the run object.
    explicit QueryRun(ResultsTable& table);
    // Cancels a run in progress and waits until its last worker has ended.
    ~QueryRun();
    QueryRun(const QueryRun&) = delete;
    QueryRun& operator=(const QueryRun&) = delete;

    // Called once per started run on the dispatcher thread, after the outcomes are complete.
    void setFinishedCallback(std::function<void()> callback);
    // Where the recent items are remembered: called from start(), on the caller's thread,
    // after the table is cleared and before any module is asked, when itemName is not empty.
    void setRecentItemHook(std::function<void(const RateQuery& request)> hook);
    // The folder searched for modules; empty (the default) is DataLocations' module folders.
    void setModuleFolder(const QString& folder);

    // Checks request; if complete, clears the cancel flag and the table, calls the recent-item
    // hook, loads the enabled modules on the caller's thread and starts the workers.
    StartResult start(const RateQuery& request);

    // Asks every module to stop at its next quote; that quote is still added, no later one from
    // the module. Cancelling again, or with no run in progress, changes nothing.
    void cancel();
    bool isCancelled() const;

    // True from a successful start() until the finished callback has returned.
    bool isRunning() const;
    // Workers started and not yet ended.
    int runningCount() const;
    // Blocks until the run is over and its finished callback has returned, or timeoutMs has
    // passed (negative: no limit). True when no run is in progress on return.
    bool waitForFinished(int timeoutMs = -1);

    // What became of each module file in the latest run: those left out first, in listing order,
    // then the loaded ones in the order they were started. Complete once the run is over; during
    // a run, modules still running show status Ran, quoteCount 0 and finished false.
    std::vector<ModuleOutcome> outcomes() const;

    // The callback given to every module. It finds its run through the calling worker thread, so
    // it ignores which record pointer the module passes back beyond copying it; called from any
    // other thread, or with a null record, it adds nothing and returns 0.
    static std::int32_t quoteCallback(RateQuery* query);

private:
    class Worker;
    struct PendingModule;

    void dispatch(std::vector<PendingModule> modules);
    void runWorker(PendingModule pending);
    void acquireSlot();
    void releaseSlot();
    bool waitForEndingRun();
    void notifyFinished();
    void endRun();
    void joinDispatcher();

    ResultsTable& m_table;
    QString m_moduleFolder;
    std::function<void()> m_finishedCallback;
    std::function<void(const RateQuery&)> m_recentItemHook;

    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_runningCount{0};
    std::atomic<bool> m_running{false};

    mutable std::mutex m_mutex; // guards the slots, m_outcomes and m_dispatcher
    std::condition_variable m_slotFreed;
    std::condition_variable m_runEnded;
    std::vector<ModuleOutcome> m_outcomes;
    // The latest run's modules, loaded once more so that the next run finds them in the process
    // with the connections they keep; given back with the run object.
    std::vector<std::unique_ptr<LoadedModule>> m_keptModules;
    std::thread m_dispatcher;
    bool m_finishing = false; // the last worker has ended; the finished callback is due or running
};
