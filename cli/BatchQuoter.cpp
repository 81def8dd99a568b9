/*
 * Builds each row's BatchEntry in three steps. BatchColumns turns the fields into options,
 * request() builds a RateQuery from the home record's origin, and quoteOrder() runs OrderQuote and
 * gathers messages. A failure before the run makes the entry Unreadable with a "line N: reason"
 * problem, a stopped run leaves it NotQuoted, and otherwise it ends Quoted or NoQuote. The country
 * list is read once, in the constructor.
 */
#include "cli/BatchQuoter.h"

#include "cli/OrderQuote.h"
#include "cli/ParcelEncoder.h"
#include "cli/ParcelRequest.h"
#include "cli/RunNotes.h"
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
    // "--weight: ..." becomes "weight: ...", so the message names the column instead of an option.
    if (reason.startsWith(QStringLiteral("--")))
        reason.remove(0, 2);
    return reason;
}

} // namespace

BatchQuoter::BatchQuoter(const CliArguments& arguments, BatchColumns columns)
    : m_arguments(arguments), m_columns(std::move(columns)),
      m_countries(CountryList::readFile(ParcelRequest::countryFile()))
{
}

std::optional<RateQuery> BatchQuoter::request(const BatchColumns::Order& order,
                                              QString* error) const
{
    const std::optional<std::string> country =
        ParcelRequest::chooseCountry(m_countries, order.arguments.country, error);
    if (!country)
        return std::nullopt;
    // Every order ships from the postal code and country of the home record.
    const RateQuery home = homeRecord();
    RateQuery query;
    if (!ParcelEncoder::encode(order.arguments, *country, home.fromPostCode, home.fromCountry,
                               &query, error))
        return std::nullopt;
    if (!IsCompleteRequest(query)) {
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
    // A record the reader refused keeps the reader's reason as the error, and its fields are never
    // parsed into an order.
    QString error = record.problem;
    std::optional<BatchColumns::Order> order;
    if (error.isEmpty())
        order = m_columns.order(record.fields, &error);
    entry.reference = m_columns.reference(record.fields);
    entry.label = rowLabel(entry.reference, record.line);
    entry.heading = entry.label.at(0).toUpper() + entry.label.mid(1);
    std::optional<RateQuery> query;
    if (order)
        query = request(*order, &error);
    if (!query) {
        entry.kind = BatchEntry::Kind::Unreadable;
        entry.problem = QStringLiteral("line %1: %2").arg(record.line).arg(columnReason(error));
        entry.messages.append(entry.problem + QStringLiteral("; the row is skipped"));
        return entry;
    }
    entry.heading = QStringLiteral("%1: %2 %3")
                        .arg(entry.heading, QString::fromStdString(query->toCountry),
                             QString::fromStdString(query->toPostCode))
                        .trimmed();
    started(entry.label);
    quoteOrder(*query, stop, &entry);
    return entry;
}

void BatchQuoter::quoteOrder(const RateQuery& request, const std::atomic<bool>& stop,
                             BatchEntry* entry) const
{
    OrderQuote::Result result = OrderQuote::run(request, m_arguments.sortKey, stop);
    // A stopped run keeps no rows, messages or problem, so its entry stays NotQuoted.
    if (result.stopped) {
        entry->kind = BatchEntry::Kind::NotQuoted;
        return;
    }
    const QString prefix = entry->label + QStringLiteral(": ");
    if (m_arguments.verbose) {
        for (const QString& line : RunNotes::modules(result.outcomes))
            entry->messages.append(prefix + line);
    }
    // --cheapest narrows the rows before the insurance notes are taken, so the notes cover only
    // rows that will be written.
    entry->rows = m_arguments.cheapest ? OrderQuote::cheapest(result.rows) : std::move(result.rows);
    for (const QString& line : RunNotes::unknownInsurance(entry->rows))
        entry->messages.append(prefix + line);
    entry->kind = entry->rows.empty() ? BatchEntry::Kind::NoQuote : BatchEntry::Kind::Quoted;
    if (entry->rows.empty()) {
        entry->problem = QStringLiteral("no quote came");
        entry->messages.append(prefix + entry->problem);
    }
}
