#include "export/QuoteFields.h"

#include <QStringDecoder>

#include <cmath>
#include <cstring>

namespace {

template <std::size_t N> QByteArray fieldBytes(const char (&field)[N])
{
    const void* end = std::memchr(field, '\0', N);
    const std::size_t length = end ? static_cast<const char*>(end) - field : N;
    return QByteArray(field, static_cast<qsizetype>(length));
}

// "nan" and "inf" cells have no value: JSON cannot hold them and they are no price.
std::optional<double> amountOf(const QString& cell)
{
    bool ok = false;
    const double amount = cell.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(amount))
        return std::nullopt;
    return amount;
}

} // namespace

QString QuoteFields::carrierText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QuoteFields QuoteFields::fromRow(const ResultRow& row)
{
    QuoteFields fields;
    if (row.record) {
        const RateQuote& quote = row.record->quote;
        fields.service = carrierText(fieldBytes(quote.serviceName));
        fields.time = carrierText(fieldBytes(quote.transitTime));
        fields.extras = carrierText(fieldBytes(quote.extrasText));
        fields.detailLink = carrierText(fieldBytes(quote.detailLink));
        fields.queryLink = carrierText(fieldBytes(quote.queryLink));
    } else {
        fields.service = row.cells[ResultRow::ServiceColumn];
        fields.time = row.cells[ResultRow::TimeColumn];
        fields.extras = row.cells[ResultRow::ExtrasTextColumn];
    }
    fields.additional = amountOf(row.cells[ResultRow::AdditionalColumn]);
    fields.insurance = amountOf(row.cells[ResultRow::InsuranceColumn]);
    fields.ship = amountOf(row.cells[ResultRow::ShipColumn]);
    fields.total = amountOf(row.cells[ResultRow::TotalColumn]);
    return fields;
}
