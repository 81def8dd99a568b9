/*
 * Both writers first turn every row into QuoteFields, so the CSV and the JSON carry the same
 * values the table shows. fieldNames fixes one key order for both. kInsuranceUnknown is a last
 * column on every CSV line, but a JSON key only on rows where it is set.
 */
#include "export/QuoteDataWriter.h"

#include "export/CsvField.h"
#include "export/QuoteFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The 'f' format with two digits turns 12.5 into "12.50" and always uses "." as the decimal point.
// An amount with no value becomes an empty field.
QString csvAmount(const std::optional<double>& amount)
{
    return amount ? QString::number(*amount, 'f', 2) : QString();
}

// A missing amount becomes null rather than a dropped key, so every object holds all nine field
// names.
QJsonValue jsonAmount(const std::optional<double>& amount)
{
    return amount ? QJsonValue(*amount) : QJsonValue(QJsonValue::Null);
}

// fields as written: texts through CsvField, amounts as they are.
QString csvLine(const QStringList& fields)
{
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QStringList csvTexts(const QStringList& texts)
{
    QStringList fields;
    for (const QString& text : texts)
        fields.append(CsvField::text(text));
    return fields;
}

} // namespace

const QString QuoteDataWriter::kInsuranceUnknown = QStringLiteral("insuranceUnknown");

const QStringList& QuoteDataWriter::fieldNames()
{
    static const QStringList names{
        QStringLiteral("service"),    QStringLiteral("time"),       QStringLiteral("extras"),
        QStringLiteral("additional"), QStringLiteral("insurance"),  QStringLiteral("ship"),
        QStringLiteral("total"),      QStringLiteral("detailLink"), QStringLiteral("queryLink"),
    };
    return names;
}

QByteArray QuoteDataWriter::csv(const std::vector<ResultRow>& rows)
{
    // The header names go through CsvField like any other text.
    QString text = csvLine(csvTexts(fieldNames() + QStringList{kInsuranceUnknown}));
    for (const ResultRow& row : rows) {
        const QuoteFields fields = QuoteFields::fromRow(row);
        // This order must match fieldNames: three texts, four amounts, two links, then the flag.
        // Amounts are written without CsvField.
        text += csvLine(csvTexts({fields.service, fields.time, fields.extras}) +
                        QStringList{csvAmount(fields.additional), csvAmount(fields.insurance),
                                    csvAmount(fields.ship), csvAmount(fields.total)} +
                        csvTexts({fields.detailLink, fields.queryLink}) +
                        QStringList{fields.insuranceUnknown ? QStringLiteral("true")
                                                            : QStringLiteral("false")});
    }
    return text.toUtf8();
}

QByteArray QuoteDataWriter::json(const std::vector<ResultRow>& rows)
{
    QJsonArray quotes;
    for (const ResultRow& row : rows) {
        const QuoteFields fields = QuoteFields::fromRow(row);
        // values is read by position against fieldNames, so its nine entries must stay in the
        // names' order.
        const QJsonValue values[] = {fields.service,
                                     fields.time,
                                     fields.extras,
                                     jsonAmount(fields.additional),
                                     jsonAmount(fields.insurance),
                                     jsonAmount(fields.ship),
                                     jsonAmount(fields.total),
                                     fields.detailLink,
                                     fields.queryLink};
        QJsonObject quote;
        // fieldNames() returns one static list, so calling it on each pass costs no rebuild.
        for (int i = 0; i < fieldNames().size(); ++i)
            quote.insert(fieldNames().at(i), values[i]);
        // The reason is written only together with the flag, so rows whose insurance is known
        // carry neither key.
        if (fields.insuranceUnknown) {
            quote.insert(kInsuranceUnknown, true);
            quote.insert(QStringLiteral("insuranceUnknownReason"), fields.insuranceUnknownReason);
        }
        quotes.append(quote);
    }
    // With no rows the document is an empty array.
    return QJsonDocument(quotes).toJson(QJsonDocument::Indented);
}
