#include "query/QueryRun.h"

#include "query/LoadedModule.h"
#include "query/ModuleHost.h"
#include "query/QuoteScreen.h"
#include "record/FormValues.h"
#include "settings/StoredFee.h"

#include <chrono>
#include <memory>
#include <system_error>
#include <utility>

// A module to start, with the slot of m_outcomes its worker fills.
struct QueryRun::PendingModule
{
    std::unique_ptr<LoadedModule> module;
    RateQuery record; // the worker's own copy of the request
    std::size_t outcomeIndex = 0;
};

// What the worker thread tells quoteCallback: the module's callback carries no context of its
// own, so the worker leaves it here before it calls the module.
class QueryRun::Worker
{
public:
    QueryRun* run = nullptr;
    QuoteInsuranceNoteFunction insuranceNote = nullptr; // the module's export, if it has one
    int quoteCount = 0;
    bool stopped = false; // the callback has returned 0 to this module once
    QuoteScreen screen;
    StoredFee fee;

    static thread_local Worker* current;
};

thread_local QueryRun::Worker* QueryRun::Worker::current = nullptr;

namespace {

QString threadFailure(const std::system_error& error)
{
    return QStringLiteral("not asked: no thread could be started (") +
           QString::fromUtf8(error.what()) + QLatin1Char(')');
}

} // namespace

QueryRun::QueryRun(ResultsTable& table) : m_table(table) {}

QueryRun::~QueryRun()
{
    cancel();
    waitForFinished();
    joinDispatcher();
}

void QueryRun::setFinishedCallback(std::function<void()> callback)
{
    std::lock_guard lock(m_mutex);
    m_finishedCallback = std::move(callback);
}

void QueryRun::setRecentItemHook(std::function<void(const RateQuery&)> hook)
{
    std::lock_guard lock(m_mutex);
    m_recentItemHook = std::move(hook);
}

void QueryRun::setModuleFolder(const QString& folder)
{
    std::lock_guard lock(m_mutex);
    m_moduleFolder = folder;
}

bool QueryRun::waitForEndingRun()
{
    std::unique_lock lock(m_mutex);
    if (!m_running)
        return true;
    // Only a run that is past its last worker is worth waiting for; from inside its own callback
    // waiting would never end.
    if (!m_finishing || m_dispatcher.get_id() == std::this_thread::get_id())
        return false;
    m_runEnded.wait(lock, [this] { return !m_running; });
    return true;
}

QueryRun::StartResult QueryRun::start(const RateQuery& request)
{
    if (!waitForEndingRun())
        return StartResult::AlreadyRunning;
    if (!isCompleteRequest(request))
        return StartResult::IncompleteRequest;
    if (m_running.exchange(true))
        return StartResult::AlreadyRunning;
    joinDispatcher();

    m_cancelled = false;
    m_table.clear();
    std::function<void(const RateQuery&)> hook;
    QString folder;
    {
        std::lock_guard lock(m_mutex);
        hook = m_recentItemHook;
        folder = m_moduleFolder;
    }
    if (hook && !request.itemName.empty())
        hook(request);

    std::vector<ModuleOutcome> outcomes;
    std::vector<std::unique_ptr<LoadedModule>> loaded =
        ModuleHost::loadEnabledModules(&outcomes, folder);
    std::vector<std::unique_ptr<LoadedModule>> kept;
    for (const std::unique_ptr<LoadedModule>& module : loaded)
        if (std::unique_ptr<LoadedModule> again = module->loadAgain())
            kept.push_back(std::move(again));
    m_keptModules = std::move(kept);
    std::vector<PendingModule> pending;
    for (std::unique_ptr<LoadedModule>& module : loaded) {
        ModuleOutcome outcome;
        outcome.fileTitle = module->fileTitle();
        outcome.folder = module->folder();
        RateQuery record = request;
        record.moduleHandle = module->handle();
        pending.push_back({std::move(module), std::move(record), outcomes.size()});
        outcomes.push_back(std::move(outcome));
    }
    {
        std::lock_guard lock(m_mutex);
        m_outcomes = std::move(outcomes);
    }
    if (pending.empty()) {
        endRun();
        return StartResult::NoModules;
    }
    try {
        std::lock_guard lock(m_mutex);
        m_dispatcher = std::thread(&QueryRun::dispatch, this, std::move(pending));
    } catch (const std::system_error& error) {
        // The modules went with the failed thread's arguments; none of them ran.
        {
            std::lock_guard lock(m_mutex);
            for (ModuleOutcome& outcome : m_outcomes)
                if (outcome.status == ModuleOutcome::Status::Ran) {
                    outcome.detail = threadFailure(error);
                    outcome.finished = true;
                }
        }
        endRun();
        return StartResult::ThreadFailed;
    }
    return StartResult::Started;
}

void QueryRun::cancel()
{
    m_cancelled = true;
}

bool QueryRun::isCancelled() const
{
    return m_cancelled;
}

bool QueryRun::isRunning() const
{
    return m_running;
}

int QueryRun::runningCount() const
{
    return m_runningCount;
}

bool QueryRun::waitForFinished(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    const auto ended = [this] { return !m_running; };
    if (timeoutMs < 0) {
        m_runEnded.wait(lock, ended);
        return true;
    }
    return m_runEnded.wait_for(lock, std::chrono::milliseconds(timeoutMs), ended);
}

std::vector<ModuleOutcome> QueryRun::outcomes() const
{
    std::lock_guard lock(m_mutex);
    return m_outcomes;
}

std::int32_t QueryRun::quoteCallback(RateQuery* query)
{
    Worker* worker = Worker::current;
    if (!worker || !query)
        return 0;
    if (worker->stopped) {
        worker->screen.countAfterStop();
        return 0;
    }
    const QString fault = QuoteScreen::fault(query->quote);
    if (fault.isEmpty()) {
        // Afresh for every quote, so a fee changed during a run applies from the next quote on.
        worker->run->m_table.appendQuote(*query, worker->fee.read(),
                                         ModuleHost::quoteInsuranceNote(worker->insuranceNote));
        ++worker->quoteCount;
    } else {
        worker->screen.countRefused(fault);
    }
    if (!worker->run->m_cancelled)
        return 1;
    worker->stopped = true;
    return 0;
}

void QueryRun::dispatch(std::vector<PendingModule> modules)
{
    std::vector<std::thread> workers;
    workers.reserve(modules.size());
    for (PendingModule& pending : modules) {
        const std::size_t outcomeIndex = pending.outcomeIndex;
        acquireSlot();
        try {
            workers.emplace_back(&QueryRun::runWorker, this, std::move(pending));
        } catch (const std::system_error& error) {
            // The module went with the failed thread's arguments; it never ran.
            {
                std::lock_guard lock(m_mutex);
                m_outcomes[outcomeIndex].detail = threadFailure(error);
                m_outcomes[outcomeIndex].finished = true;
            }
            releaseSlot();
        }
    }
    {
        std::unique_lock lock(m_mutex);
        m_slotFreed.wait(lock, [this] { return m_runningCount == 0; });
    }
    for (std::thread& worker : workers)
        worker.join();
    notifyFinished();
    endRun();
}

void QueryRun::runWorker(PendingModule pending)
{
    Worker worker;
    worker.run = this;
    worker.insuranceNote = pending.module ? pending.module->quoteInsuranceNote() : nullptr;
    Worker::current = &worker;
    ModuleOutcome outcome = ModuleHost::runModule(std::move(pending.module), &pending.record,
                                                  &QueryRun::quoteCallback, &m_cancelled);
    Worker::current = nullptr;
    outcome.quoteCount = worker.quoteCount;
    // The program's own words on the module's quotes, beside any other of its words.
    QStringList details = worker.screen.notes();
    if (!outcome.detail.isEmpty())
        details.prepend(outcome.detail);
    outcome.detail = details.join(QStringLiteral("; "));
    outcome.finished = true;
    // Read after the module returned: a cancel before that found it still at work.
    outcome.cancelled = m_cancelled;
    {
        std::lock_guard lock(m_mutex);
        ModuleOutcome& slot = m_outcomes[pending.outcomeIndex];
        if (outcome.fileTitle.isEmpty()) {
            outcome.fileTitle = slot.fileTitle;
            outcome.folder = slot.folder;
        }
        slot = std::move(outcome);
    }
    releaseSlot();
}

void QueryRun::acquireSlot()
{
    std::unique_lock lock(m_mutex);
    m_slotFreed.wait(lock, [this] { return m_runningCount < kMaxWorkers; });
    // Counted before the worker exists, so it cannot end before it was counted.
    ++m_runningCount;
}

void QueryRun::releaseSlot()
{
    {
        std::lock_guard lock(m_mutex);
        --m_runningCount;
    }
    m_slotFreed.notify_all();
}

void QueryRun::notifyFinished()
{
    std::function<void()> callback;
    {
        std::lock_guard lock(m_mutex);
        m_finishing = true;
        callback = m_finishedCallback;
    }
    if (callback)
        callback();
}

void QueryRun::endRun()
{
    {
        // Under the lock, so a waiter cannot miss the notification below.
        std::lock_guard lock(m_mutex);
        m_running = false;
        m_finishing = false;
    }
    m_runEnded.notify_all();
}

void QueryRun::joinDispatcher()
{
    std::thread dispatcher;
    {
        std::lock_guard lock(m_mutex);
        dispatcher = std::move(m_dispatcher);
    }
    // Never this thread: a start() from the finished callback is refused while the run still
    // counts as running, and the run is not destroyed from its callback.
    if (dispatcher.joinable())
        dispatcher.join();
}
