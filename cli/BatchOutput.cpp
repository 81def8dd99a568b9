/*
 * Turns each order's result rows into bytes for the chosen format, using QuoteDataWriter for CSV
 * and JSON and AlignedTextTable for text. The caller writes opening() first, then order() for each
 * order, then closing(). m_quoteWritten persists across orders, so JSON commas fall only between
 * objects, and closing() knows whether a line break comes before "]".
 */
#include "cli/BatchOutput.h"

#include "cli/AlignedTextTable.h"
#include "export/CsvField.h"
#include "export/QuoteDataWriter.h"
#include "record/CarrierText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QByteArray kCsvLineEnd = QByteArrayLiteral("\r\n");
const QString kOrderKey = QStringLiteral("order");
const QString kProblemKey = QStringLiteral("problem");

// The single run's CSV header, without its line end.
QByteArray quoteHeader()
{
    // Writing no rows yields only the header line, which supplies both the column names and the
    // column count.
    const QByteArray header = QuoteDataWriter::csv({});
    return header.left(header.indexOf(kCsvLineEnd));
}

} // namespace

BatchOutput::BatchOutput(CliArguments::Format format) : m_format(format) {}

QByteArray BatchOutput::opening() const
{
    switch (m_format) {
    case CliArguments::Format::Csv:
        return kOrderKey.toUtf8() + ',' + quoteHeader() + ',' + kProblemKey.toUtf8() + kCsvLineEnd;
    case CliArguments::Format::Json:
        return QByteArrayLiteral("[\n");
    default:
        return {};
    }
}

QByteArray BatchOutput::closing() const
{
    if (m_format != CliArguments::Format::Json)
        return {};
    return m_quoteWritten ? QByteArrayLiteral("\n]\n") : QByteArrayLiteral("]\n");
}

QByteArray BatchOutput::order(const QString& reference, const QString& heading,
                              const std::vector<ResultRow>& rows, const QString& problem)
{
    switch (m_format) {
    case CliArguments::Format::Csv:
        return csvOrder(reference, rows, problem);
    case CliArguments::Format::Json:
        return jsonOrder(reference, rows, problem);
    default:
        return textOrder(heading, rows, problem);
    }
}

QByteArray BatchOutput::csvOrder(const QString& reference, const std::vector<ResultRow>& rows,
                                 const QString& problem) const
{
    const QByteArray prefix = CsvField::text(reference).toUtf8() + ',';
    if (rows.empty()) {
        // An order without quotes needs one empty field per quote column. A header with n commas
        // has n+1 columns, so n+1 commas after the prefix leave them all empty and put the problem
        // last. For example, 3 quote columns give "ref,,,,problem".
        const QByteArray emptyQuote(quoteHeader().count(',') + 1, ',');
        return prefix + emptyQuote + CsvField::text(problem).toUtf8() + kCsvLineEnd;
    }
    const QByteArray table = QuoteDataWriter::csv(rows);
    QByteArray lines;
    // The first line is the header, written once by opening(); a quote's problem is empty.
    qsizetype at = table.indexOf(kCsvLineEnd) + kCsvLineEnd.size();
    while (at < table.size()) {
        const qsizetype end = table.indexOf(kCsvLineEnd, at);
        lines += prefix + table.mid(at, end - at) + ',' + kCsvLineEnd;
        at = end + kCsvLineEnd.size();
    }
    return lines;
}

QByteArray BatchOutput::jsonOrder(const QString& reference, const std::vector<ResultRow>& rows,
                                  const QString& problem)
{
    // The writer's JSON is parsed back so that each quote object can take the "order" key. No rows
    // give an empty array, which becomes a single object holding just the problem.
    QJsonArray quotes = QJsonDocument::fromJson(QuoteDataWriter::json(rows)).array();
    if (quotes.isEmpty())
        quotes.append(QJsonObject{{kProblemKey, problem}});
    QByteArray lines;
    for (const QJsonValue& value : quotes) {
        QJsonObject quote = value.toObject();
        quote.insert(kOrderKey, reference);
        if (m_quoteWritten)
            lines += ",\n";
        // Compact output keeps each object on one line. The comma goes before every object except
        // the very first of the whole output, not the first of each order.
        lines += QJsonDocument(quote).toJson(QJsonDocument::Compact);
        m_quoteWritten = true;
    }
    return lines;
}

QByteArray BatchOutput::textOrder(const QString& heading, const std::vector<ResultRow>& rows,
                                  const QString& problem)
{
    // Each block ends with an empty line that separates it from the next order's block.
    QString block = CarrierText::blanked(heading) + QLatin1Char('\n');
    block += rows.empty() ? CarrierText::blanked(problem) + QLatin1Char('\n')
                          : AlignedTextTable::table(rows);
    return (block + QLatin1Char('\n')).toUtf8();
}
