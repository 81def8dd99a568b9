#include "cli/BatchRun.h"

#include "cli/BatchColumns.h"
#include "cli/BatchCsvReader.h"
#include "cli/BatchInput.h"
#include "cli/BatchOutput.h"
#include "cli/BatchProgress.h"
#include "cli/CliRun.h"
#include "cli/InterruptSignal.h"
#include "cli/OrderQuote.h"
#include "cli/ParcelEncoder.h"
#include "cli/ParcelRequest.h"
#include "cli/RunNotes.h"
#include "query/FormValues.h"
#include "query/LoadedModule.h"
#include "query/ModuleHost.h"
#include "settings/SettingsStore.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

namespace {

// How long an interrupted list waits for its orders in progress to notice the cancel.
constexpr std::chrono::milliseconds kInterruptGrace{1000};
constexpr std::chrono::milliseconds kProgressTick{100};

// One row of the list as it will be written.
struct Entry
{
    enum class Kind
    {
        Quoted,
        NoQuote,
        Unreadable,
        NotQuoted, // interrupted before its quotes were whole
    };

    Kind kind = Kind::NotQuoted;
    QString reference;
    QString label; // how messages name the row
    QString heading;
    std::vector<ResultRow> rows;
    QStringList messages;
};

QString rowLabel(const QString& reference, int line)
{
    return reference.isEmpty() ? QStringLiteral("line %1").arg(line)
                               : QStringLiteral("order %1 (line %2)").arg(reference).arg(line);
}

// "--to: ..." of the single run's parsers, said of a column.
QString columnReason(QString reason)
{
    if (reason.startsWith(QStringLiteral("--")))
        reason.remove(0, 2);
    return reason;
}

class BatchSession
{
public:
    BatchSession(const CliArguments& arguments, std::FILE* out, std::FILE* err, BatchInput& input,
                 BatchCsvReader& reader, BatchColumns columns, long total)
        : m_arguments(arguments), m_out(out), m_input(input), m_reader(reader),
          m_columns(std::move(columns)), m_total(total), m_output(arguments.format),
          m_progress(err, isatty(fileno(err)) != 0),
          m_countries(CountryList::readFile(ParcelRequest::countryFile()))
    {
    }

    int run();

private:
    struct Row
    {
        long sequence = 0;
        BatchCsvReader::Record record;
    };

    void work();
    std::optional<Row> takeRow();
    Entry quote(const BatchCsvReader::Record& record, long sequence);
    void quoteOrder(const RateQuery& request, Entry* entry);
    std::optional<RateQuery> request(const BatchColumns::Order& order, QString* error) const;
    std::vector<Entry> takeWritable(bool* finished);
    bool write(const QByteArray& bytes);
    bool writeEntry(const Entry& entry);
    int interrupted();
    int outputFailed();
    int finalStatus();
    void stopWorkers();
    bool waitForWorkers(std::chrono::milliseconds timeout);

    const CliArguments& m_arguments;
    std::FILE* m_out;
    BatchInput& m_input;
    BatchCsvReader& m_reader;
    const BatchColumns m_columns;
    const long m_total;
    BatchOutput m_output;
    BatchProgress m_progress;
    const CountryList m_countries;
    const std::size_t m_lookAhead =
        static_cast<std::size_t>(m_arguments.jobs * BatchRun::kLookAheadPerJob);

    std::atomic<bool> m_stop{false};
    std::mutex m_readMutex; // one reader at a time, so rows are numbered in their order
    std::mutex m_mutex;     // guards what follows
    std::condition_variable m_changed;
    long m_nextSequence = 0;
    long m_nextToWrite = 0;
    int m_lastLine = 0;
    bool m_inputEnded = false;
    int m_activeWorkers = 0;
    std::map<long, Entry> m_done;
    std::map<long, QString> m_inProgress;

    long m_written = 0;
    long m_failed = 0;
    long m_quoted = 0;
};

std::optional<BatchSession::Row> BatchSession::takeRow()
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] {
            return m_stop || m_inputEnded ||
                   static_cast<std::size_t>(m_nextSequence - m_nextToWrite) < m_lookAhead;
        });
        if (m_stop || m_inputEnded)
            return std::nullopt;
    }
    const std::lock_guard reading(m_readMutex);
    std::optional<BatchCsvReader::Record> record = m_reader.next();
    const std::lock_guard lock(m_mutex);
    if (!record) {
        m_inputEnded = true;
        m_changed.notify_all();
        return std::nullopt;
    }
    m_lastLine = record->line;
    return Row{m_nextSequence++, std::move(*record)};
}

void BatchSession::work()
{
    while (const std::optional<Row> row = takeRow()) {
        Entry entry = quote(row->record, row->sequence);
        {
            const std::lock_guard lock(m_mutex);
            m_inProgress.erase(row->sequence);
            m_done.emplace(row->sequence, std::move(entry));
        }
        m_changed.notify_all();
    }
    {
        const std::lock_guard lock(m_mutex);
        --m_activeWorkers;
    }
    m_changed.notify_all();
}

std::optional<RateQuery> BatchSession::request(const BatchColumns::Order& order,
                                               QString* error) const
{
    const std::optional<std::string> country =
        ParcelRequest::chooseCountry(m_countries, order.arguments.country, error);
    if (!country)
        return std::nullopt;
    const auto [homePostCode, homeCountry] = ParcelRequest::homeAddress();
    RateQuery query;
    if (!ParcelEncoder::encode(order.arguments, *country, homePostCode, homeCountry, &query, error))
        return std::nullopt;
    if (!IsCompleteRequest(query)) {
        *error = QStringLiteral("invalid parcel: the weight and the three dimensions must each "
                                "come to at least 1 g or 1 mm");
        return std::nullopt;
    }
    return query;
}

Entry BatchSession::quote(const BatchCsvReader::Record& record, long sequence)
{
    Entry entry;
    QString error = record.problem;
    std::optional<BatchColumns::Order> order;
    if (error.isEmpty())
        order = m_columns.order(record.fields, &error);
    entry.reference = order ? order->reference : QString();
    entry.label = rowLabel(entry.reference, record.line);
    std::optional<RateQuery> query;
    if (order)
        query = request(*order, &error);
    if (!query) {
        entry.kind = Entry::Kind::Unreadable;
        entry.messages.append(QStringLiteral("line %1: %2; the row is skipped")
                                  .arg(record.line)
                                  .arg(columnReason(error)));
        return entry;
    }
    entry.heading = QStringLiteral("%1: %2 %3")
                        .arg(entry.label.at(0).toUpper() + entry.label.mid(1),
                             QString::fromStdString(query->toCountry),
                             QString::fromStdString(query->toPostCode))
                        .trimmed();
    {
        const std::lock_guard lock(m_mutex);
        m_inProgress.emplace(sequence, entry.label);
    }
    quoteOrder(*query, &entry);
    return entry;
}

void BatchSession::quoteOrder(const RateQuery& request, Entry* entry)
{
    OrderQuote::Result result = OrderQuote::run(request, m_arguments.sortKey, m_stop);
    if (result.stopped) {
        entry->kind = Entry::Kind::NotQuoted;
        return;
    }
    const QString prefix = entry->label + QStringLiteral(": ");
    if (m_arguments.verbose) {
        for (const QString& line : RunNotes::modules(result.outcomes))
            entry->messages.append(prefix + line);
    }
    entry->rows = m_arguments.cheapest ? OrderQuote::cheapest(result.rows) : std::move(result.rows);
    for (const QString& line : RunNotes::unknownInsurance(entry->rows))
        entry->messages.append(prefix + line);
    entry->kind = entry->rows.empty() ? Entry::Kind::NoQuote : Entry::Kind::Quoted;
    if (entry->rows.empty())
        entry->messages.append(prefix + QStringLiteral("no quote came"));
}

// The entries that can go out now, in their order: each one whose earlier rows are all out.
std::vector<Entry> BatchSession::takeWritable(bool* finished)
{
    std::vector<Entry> ready;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, kProgressTick);
        for (auto next = m_done.find(m_nextToWrite); next != m_done.end();
             next = m_done.find(m_nextToWrite)) {
            ready.push_back(std::move(next->second));
            m_done.erase(next);
            ++m_nextToWrite;
        }
        *finished = m_activeWorkers == 0 && m_done.empty();
    }
    if (!ready.empty())
        m_changed.notify_all();
    return ready;
}

bool BatchSession::write(const QByteArray& bytes)
{
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size, m_out) == size;
    return std::fflush(m_out) == 0 && written;
}

bool BatchSession::writeEntry(const Entry& entry)
{
    for (const QString& message : entry.messages)
        m_progress.say(message);
    ++m_written;
    if (entry.kind == Entry::Kind::Unreadable || entry.kind == Entry::Kind::NoQuote)
        ++m_failed;
    if (entry.kind == Entry::Kind::Quoted)
        ++m_quoted;
    if (entry.kind == Entry::Kind::Unreadable)
        return true;
    return write(m_output.order(entry.reference, entry.heading, entry.rows));
}

void BatchSession::stopWorkers()
{
    m_stop = true;
    m_changed.notify_all();
}

bool BatchSession::waitForWorkers(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_activeWorkers == 0; });
}

// A script must not take a cut list for the answer: the orders still in progress are stopped.
int BatchSession::outputFailed()
{
    const int error = errno;
    stopWorkers();
    const bool workersEnded = waitForWorkers(kInterruptGrace);
    m_progress.finish();
    m_progress.say(QStringLiteral("cannot write the output: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO))));
    if (!workersEnded) {
        // Orders still inside a carrier's page can be neither waited for nor left running.
        std::fflush(nullptr);
        std::_Exit(CliRun::OutputError);
    }
    return CliRun::OutputError;
}

// Writes what is whole, names what is not, and ends: an order still inside a carrier's page is
// not waited for.
int BatchSession::interrupted()
{
    stopWorkers();
    const bool workersEnded = waitForWorkers(kInterruptGrace);
    std::map<long, Entry> done;
    std::map<long, QString> inProgress;
    bool inputEnded = false;
    int lastLine = 0;
    {
        const std::lock_guard lock(m_mutex);
        done.swap(m_done);
        inProgress = m_inProgress;
        inputEnded = m_inputEnded;
        lastLine = m_lastLine;
    }
    QStringList notQuoted;
    for (auto& [sequence, entry] : done) {
        if (entry.kind == Entry::Kind::NotQuoted)
            inProgress.emplace(sequence, entry.label);
        else if (!writeEntry(entry))
            return outputFailed();
    }
    for (const auto& [sequence, label] : inProgress)
        notQuoted.append(label);
    QString message = QStringLiteral("interrupted");
    if (!notQuoted.isEmpty())
        message += QStringLiteral("; not quoted: ") + notQuoted.join(QStringLiteral(", "));
    if (!inputEnded)
        message += lastLine > 0 ? QStringLiteral("; not read: the rows after line %1").arg(lastLine)
                                : QStringLiteral("; not read: every row");
    m_progress.finish();
    m_progress.say(message);
    if (!write(m_output.closing()))
        return outputFailed();
    if (!workersEnded) {
        std::fflush(nullptr);
        std::_Exit(CliRun::Interrupted);
    }
    return CliRun::Interrupted;
}

int BatchSession::finalStatus()
{
    m_progress.finish();
    if (m_reader.failed()) {
        m_progress.say(QStringLiteral("--batch: %1 could not be read to its end; the rows after "
                                      "line %2 were not read")
                           .arg(m_input.shownName())
                           .arg(m_lastLine));
        ++m_failed;
    }
    if (m_written == 0)
        m_progress.say(QStringLiteral("--batch: %1 holds no order").arg(m_input.shownName()));
    if (m_quoted == 0)
        return CliRun::NoQuote;
    return m_failed > 0 ? CliRun::SomeFailed : CliRun::QuotesCame;
}

int BatchSession::run()
{
    const InterruptSignal interrupt;
    if (!write(m_output.opening()))
        return outputFailed(); // no worker has started yet
    const int jobs = m_arguments.jobs;
    std::vector<std::thread> workers;
    m_activeWorkers = jobs;
    for (int job = 0; job < jobs; ++job)
        workers.emplace_back(&BatchSession::work, this);
    int status = -1;
    for (bool finished = false; !finished;) {
        const std::vector<Entry> ready = takeWritable(&finished);
        for (const Entry& entry : ready) {
            if (status < 0 && !writeEntry(entry))
                status = outputFailed();
        }
        if (status >= 0)
            break;
        m_progress.update(m_written, m_total, m_failed);
        if (interrupt.received()) {
            status = interrupted();
            break;
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    if (status >= 0)
        return status;
    if (!write(m_output.closing()))
        return outputFailed();
    return finalStatus();
}

} // namespace

int BatchRun::run(const CliArguments& arguments, std::FILE* out, std::FILE* err)
{
    const auto say = [err](const QString& message) { BatchProgress(err, false).say(message); };
    if (arguments.verbose) {
        const QString problem = SettingsStore::readProblem();
        if (!problem.isEmpty())
            say(problem + QStringLiteral("; every setting takes its default"));
    }
    QString error;
    const std::unique_ptr<BatchInput> input = BatchInput::open(arguments.batchFile, &error);
    if (!input) {
        say(error);
        return CliRun::UsageError;
    }
    const long total = input->countOrders();
    BatchCsvReader reader(input->fill());
    const std::optional<BatchCsvReader::Record> header = reader.next();
    if (!header || !header->problem.isEmpty()) {
        say(QStringLiteral("--batch: %1 has no header row naming its columns")
                .arg(input->shownName()));
        return CliRun::UsageError;
    }
    QStringList ignored;
    std::optional<BatchColumns> columns =
        BatchColumns::fromHeader(header->fields, &ignored, &error);
    if (!columns) {
        say(QStringLiteral("--batch: ") + error);
        return CliRun::UsageError;
    }
    if (!ignored.isEmpty())
        say(QStringLiteral("--batch: ignoring the columns %1")
                .arg(ignored.join(QStringLiteral(", "))));
    // Held for the whole list: every order's run finds each module already in the process.
    const std::vector<std::unique_ptr<LoadedModule>> modules =
        ModuleHost::loadEnabledModules(nullptr);
    BatchSession session(arguments, out, err, *input, reader, std::move(*columns), total);
    return session.run();
}
