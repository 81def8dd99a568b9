/*
 * Runs one QueryShipRate call of a loaded module on a separate thread and waits for it, up to a
 * time limit. The worker, lookup(), points a thread_local context at its own result. This lets
 * inspectQuote(), the callback the module calls with each quote, tally quotes and faults for the
 * lookup on that thread. When done, the worker moves its result into the Shared record and
 * signals. run() then returns that result, or an empty Result when the limit passes first.
 */
#include "modulecheck/LookupProbe.h"

#include "modulecheck/QuoteInspector.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// What the lookup thread shares with the waiting one; owned by both, so a lookup that never
// returns writes into something that still exists.
struct Shared
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    LookupProbe::Result result;
};

// The callback carries no context of its own: each lookup thread leaves its own here.
struct CallbackContext
{
    LookupProbe::Result* result = nullptr;
    QuoteInsuranceNoteFunction insuranceNote = nullptr;
    int stopAtQuote = 0;
    bool stopped = false;
};

// Only a callback made on the lookup thread itself finds a context; a call from any other thread
// is answered 0.
thread_local CallbackContext* t_context = nullptr;

// The same fault in every quote of a module says no more than the first time.
void addFault(std::vector<std::string>* faults, const std::string& fault)
{
    for (const std::string& known : *faults) {
        if (known == fault)
            return;
    }
    faults->push_back(fault);
}

std::int32_t inspectQuote(RateQuery* query)
{
    CallbackContext* context = t_context;
    if (!context || !query)
        return 0;
    LookupProbe::Result* result = context->result;
    // Once a callback has answered 0, later ones are only counted and answered 0 again, for the
    // cancel check.
    if (context->stopped) {
        ++result->afterStop;
        return 0;
    }
    ++result->quotes;
    for (const std::string& fault : QuoteInspector::faults(query->quote))
        addFault(&result->faults, fault);
    if (context->insuranceNote) {
        const std::string fault = QuoteInspector::noteFault(context->insuranceNote());
        if (!fault.empty())
            addFault(&result->noteFaults, "QuoteInsuranceNote: " + fault);
    }
    // With stopAtQuote 1, the first quote is counted and inspected and then answered 0, so quotes
    // stays 1.
    if (context->stopAtQuote > 0 && result->quotes >= context->stopAtQuote) {
        context->stopped = true;
        return 0;
    }
    return 1;
}

std::string oneLine(const char* note)
{
    std::string line;
    // Keeps at most 300 characters and turns control characters, newlines included, into spaces.
    for (std::size_t at = 0; note && at < 300 && note[at]; ++at)
        line += (static_cast<unsigned char>(note[at]) < 0x20) ? ' ' : note[at];
    return line;
}

void lookup(QueryShipRateFunction queryShipRate, LastQueryNoteFunction lastQueryNote,
            QuoteInsuranceNoteFunction insuranceNote, RateQuery request, int stopAtQuote,
            const std::shared_ptr<Shared>& shared)
{
    LookupProbe::Result result;
    CallbackContext context{&result, insuranceNote, stopAtQuote, false};
    t_context = &context;
    const auto start = std::chrono::steady_clock::now();
    try {
        queryShipRate(&request, &inspectQuote);
    } catch (...) {
        addFault(&result.noteFaults, "QueryShipRate let an exception out");
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The context is cleared before LastQueryNote is asked, so a callback made during or after it
    // finds none.
    t_context = nullptr;
    if (lastQueryNote) {
        result.hasNote = true;
        const char* note = lastQueryNote();
        const std::string fault = QuoteInspector::noteFault(note);
        if (!fault.empty())
            addFault(&result.noteFaults, "LastQueryNote: " + fault);
        result.note = oneLine(note);
    }
    result.returned = true;
    const std::lock_guard lock(shared->mutex);
    shared->result = std::move(result);
    shared->finished = true;
    shared->done.notify_all();
}

} // namespace

LookupProbe::Result LookupProbe::run(const LoadedModule& module, const RateQuery& request,
                                     int stopAtQuote, std::chrono::milliseconds limit)
{
    auto shared = std::make_shared<Shared>();
    RateQuery record = request;
    record.moduleHandle = module.handle();
    std::thread worker(&lookup, module.queryShipRate(), module.lastQueryNote(),
                       module.quoteInsuranceNote(), std::move(record), stopAtQuote, shared);
    std::unique_lock lock(shared->mutex);
    // On timeout the thread is detached rather than joined, because joining could wait for good.
    // It keeps Shared alive through its own shared_ptr.
    if (!shared->done.wait_for(lock, limit, [&shared] { return shared->finished; })) {
        lock.unlock();
        worker.detach();
        return Result{};
    }
    lock.unlock();
    worker.join();
    return shared->result;
}
