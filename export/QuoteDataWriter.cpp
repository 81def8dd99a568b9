#include "export/QuoteDataWriter.h"

#include "export/QuoteFields.h"
#include "record/CarrierText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString csvField(const QString& text)
{
    static const QString needsQuotes = QStringLiteral(",\"");
    bool quote = false;
    for (const QChar c : text)
        quote = quote || needsQuotes.contains(c);
    if (!quote)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString csvAmount(const std::optional<double>& amount)
{
    return amount ? QString::number(*amount, 'f', 2) : QString();
}

QJsonValue jsonAmount(const std::optional<double>& amount)
{
    return amount ? QJsonValue(*amount) : QJsonValue(QJsonValue::Null);
}

QString csvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(csvField(CarrierText::blanked(field)));
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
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
    QString text = csvLine(fieldNames() + QStringList{kInsuranceUnknown});
    for (const ResultRow& row : rows) {
        const QuoteFields fields = QuoteFields::fromRow(row);
        text +=
            csvLine({fields.service, fields.time, fields.extras, csvAmount(fields.additional),
                     csvAmount(fields.insurance), csvAmount(fields.ship), csvAmount(fields.total),
                     fields.detailLink, fields.queryLink,
                     fields.insuranceUnknown ? QStringLiteral("true") : QStringLiteral("false")});
    }
    return text.toUtf8();
}

QByteArray QuoteDataWriter::json(const std::vector<ResultRow>& rows)
{
    QJsonArray quotes;
    for (const ResultRow& row : rows) {
        const QuoteFields fields = QuoteFields::fromRow(row);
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
        for (int i = 0; i < fieldNames().size(); ++i)
            quote.insert(fieldNames().at(i), values[i]);
        if (fields.insuranceUnknown) {
            quote.insert(kInsuranceUnknown, true);
            quote.insert(QStringLiteral("insuranceUnknownReason"), fields.insuranceUnknownReason);
        }
        quotes.append(quote);
    }
    return QJsonDocument(quotes).toJson(QJsonDocument::Indented);
}
