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

} // namespace

BatchOutput::BatchOutput(CliArguments::Format format) : m_format(format) {}

QByteArray BatchOutput::opening() const
{
    switch (m_format) {
    case CliArguments::Format::Csv:
        return kOrderKey.toUtf8() + ',' + QuoteDataWriter::csv({});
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
                              const std::vector<ResultRow>& rows)
{
    switch (m_format) {
    case CliArguments::Format::Csv:
        return csvOrder(reference, rows);
    case CliArguments::Format::Json:
        return jsonOrder(reference, rows);
    default:
        return textOrder(heading, rows);
    }
}

QByteArray BatchOutput::csvOrder(const QString& reference, const std::vector<ResultRow>& rows) const
{
    const QByteArray table = QuoteDataWriter::csv(rows);
    const QByteArray prefix = CsvField::text(reference).toUtf8() + ',';
    QByteArray lines;
    // The first line is the header, written once by opening().
    qsizetype at = table.indexOf(kCsvLineEnd) + kCsvLineEnd.size();
    while (at < table.size()) {
        const qsizetype end = table.indexOf(kCsvLineEnd, at) + kCsvLineEnd.size();
        lines += prefix + table.mid(at, end - at);
        at = end;
    }
    return lines;
}

QByteArray BatchOutput::jsonOrder(const QString& reference, const std::vector<ResultRow>& rows)
{
    const QJsonArray quotes = QJsonDocument::fromJson(QuoteDataWriter::json(rows)).array();
    QByteArray lines;
    for (const QJsonValue& value : quotes) {
        QJsonObject quote = value.toObject();
        quote.insert(kOrderKey, reference);
        if (m_quoteWritten)
            lines += ",\n";
        lines += QJsonDocument(quote).toJson(QJsonDocument::Compact);
        m_quoteWritten = true;
    }
    return lines;
}

QByteArray BatchOutput::textOrder(const QString& heading, const std::vector<ResultRow>& rows)
{
    QString block = CarrierText::blanked(heading) + QLatin1Char('\n');
    block += rows.empty() ? QStringLiteral("no quote came\n") : AlignedTextTable::table(rows);
    return (block + QLatin1Char('\n')).toUtf8();
}
