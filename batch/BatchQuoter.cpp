/*
 * Turns one record of an order list into a BatchEntry. The row's columns become parcel options,
 * those become a rate request from the home record's address, and OrderQuote runs the modules for
 * it. A row that cannot become a request is marked Unreadable and reaches no module. A stopped run
 * is marked NotQuoted; otherwise the entry is Quoted or NoQuote, depending on the rows kept. The
 * country list is read once, at construction, and used for every row.
 */
#include "batch/BatchQuoter.h"

#include "batch/OrderQuote.h"
#include "batch/ParcelEncoder.h"
#include "batch/RouteEnds.h"
#include "batch/RunNotes.h"
#include "record/FormValues.h"
#include "settings/HomeRecord.h"

#include <utility>

namespace {

QString rowLabel(const QString& reference, int line)
{
    return reference.isEmpty() ? QStringLiteral("line %1").arg(line)
                               : QStringLiteral("order %1 (line %2)").arg(reference).arg(line);
}

// "--to: ..." of the single run's parsers, said of a column.
QString columnReason(QString reason)
{
    // A reason such as "--to: x" becomes "to: x", so it reads as naming a column.
    if (reason.startsWith(QStringLiteral("--")))
        reason.remove(0, 2);
    return reason;
}

} // namespace

BatchQuoter::BatchQuoter(const BatchOptions& options, BatchColumns columns)
    : m_options(options), m_columns(std::move(columns)),
      m_countries(CountryList::readFile(RouteEnds::countryFile()))
{
}

std::optional<RateQuery> BatchQuoter::request(const BatchColumns::Order& order,
                                              QString* error) const
{
    const std::optional<std::string> country =
        RouteEnds::chooseCountry(m_countries, order.parcel.country, error);
    if (!country)
        return std::nullopt;
    // The sender's post code and country come from the home record, the same for every order.
    const RateQuery home = homeRecord();
    RateQuery query;
    if (!ParcelEncoder::encode(order.parcel, *country, home.fromPostCode, home.fromCountry, &query,
                               error))
        return std::nullopt;
    if (!isCompleteRequest(query)) {
        *error = QStringLiteral("invalid parcel: the weight and the three dimensions must each "
                                "come to at least 1 g or 1 mm");
        return std::nullopt;
    }
    return query;
}

BatchEntry BatchQuoter::quote(const BatchCsvReader::Record& record, const std::atomic<bool>& stop,
                              const std::function<void(const QString& label)>& started) const
{
    BatchEntry entry;
    // A record the reader could not split keeps its own problem, and its columns are never parsed.
    QString error = record.problem;
    std::optional<BatchColumns::Order> order;
    if (error.isEmpty())
        order = m_columns.order(record.fields, &error);
    // Taken even for an unreadable row, so that its messages can still name the order.
    entry.reference = m_columns.reference(record.fields);
    entry.label = rowLabel(entry.reference, record.line);
    entry.heading = entry.label.at(0).toUpper() + entry.label.mid(1);
    std::optional<RateQuery> query;
    if (order)
        query = request(*order, &error);
    if (!query) {
        entry.kind = BatchEntry::Kind::Unreadable;
        // The problem names the line, and the message adds that the row is skipped; no module is
        // asked.
        entry.problem = QStringLiteral("line %1: %2").arg(record.line).arg(columnReason(error));
        entry.messages.append(entry.problem + QStringLiteral("; the row is skipped"));
        return entry;
    }
    // Trimmed, so a request with an empty post code leaves no trailing space in the destination or
    // the heading.
    entry.destination = QStringLiteral("%1 %2")
                            .arg(QString::fromStdString(query->toCountry),
                                 QString::fromStdString(query->toPostCode))
                            .trimmed();
    entry.heading = QStringLiteral("%1: %2").arg(entry.heading, entry.destination).trimmed();
    // Called only for rows that reach the modules, just before they run.
    started(entry.label);
    quoteOrder(*query, stop, &entry);
    return entry;
}

void BatchQuoter::quoteOrder(const RateQuery& request, const std::atomic<bool>& stop,
                             BatchEntry* entry) const
{
    OrderQuote::Result result = OrderQuote::run(request, m_options.sortKey, stop);
    // A stopped run keeps nothing: no outcomes, rows or messages.
    if (result.stopped) {
        entry->kind = BatchEntry::Kind::NotQuoted;
        return;
    }
    entry->outcomes = result.outcomes;
    const QString prefix = entry->label + QStringLiteral(": ");
    if (m_options.verbose) {
        for (const QString& line : RunNotes::modules(result.outcomes))
            entry->messages.append(prefix + line);
    }
    // With cheapest, OrderQuote::cheapest chooses the rows kept; otherwise every row is moved over
    // as it came.
    entry->rows = m_options.cheapest ? OrderQuote::cheapest(result.rows) : std::move(result.rows);
    // Insurance notes are taken from the kept rows only, so with cheapest only those rows are
    // checked.
    for (const QString& line : RunNotes::unknownInsurance(entry->rows))
        entry->messages.append(prefix + line);
    entry->kind = entry->rows.empty() ? BatchEntry::Kind::NoQuote : BatchEntry::Kind::Quoted;
    // Only NoQuote gets a problem and a message here; Quoted entries carry neither.
    if (entry->rows.empty()) {
        entry->problem = QStringLiteral("no quote came");
        entry->messages.append(prefix + entry->problem);
    }
}
