#include "cli/BatchOutput.h"

#include "cli/AlignedTextTable.h"
#include "export/QuoteDataWriter.h"
#include "record/CarrierText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QByteArray kCsvLineEnd = QByteArrayLiteral("\r\n");
const QString kOrderKey = QStringLiteral("order");

// As the quote fields are written: quoted only when it holds a comma or a quote, on one line.
QByteArray csvField(const QString& text)
{
    const QString blanked = CarrierText::blanked(text);
    if (!blanked.contains(QLatin1Char(',')) && !blanked.contains(QLatin1Char('"')))
        return blanked.toUtf8();
    QString doubled = blanked;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return (QLatin1Char('"') + doubled + QLatin1Char('"')).toUtf8();
}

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
    const QByteArray prefix = csvField(reference) + ',';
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
