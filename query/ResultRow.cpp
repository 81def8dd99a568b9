#include "query/ResultRow.h"

#include "query/AmountFormat.h"

#include <cstring>

namespace {

template <std::size_t N> QString fieldText(const char (&field)[N])
{
    const void* end = std::memchr(field, '\0', N);
    const std::size_t length = end ? static_cast<const char*>(end) - field : N;
    return QString::fromUtf8(field, static_cast<qsizetype>(length));
}

} // namespace

ResultRow ResultRow::fromQuote(const RateQuery& record, double fee)
{
    const RateQuote& quote = record.quote;
    ResultRow row;
    row.cells[ServiceColumn] = fieldText(quote.serviceName);
    row.cells[TimeColumn] = fieldText(quote.transitTime);
    row.cells[ExtrasTextColumn] = fieldText(quote.extrasText);
    row.cells[AdditionalColumn] = AmountFormat::format(fee + quote.extrasCost);
    row.cells[InsuranceColumn] = AmountFormat::format(quote.insuranceCost);
    row.cells[ShipColumn] = AmountFormat::format(quote.shipCost);
    row.cells[TotalColumn] =
        AmountFormat::format(quote.insuranceCost + quote.shipCost + fee + quote.extrasCost);
    row.record = std::make_shared<const RateQuery>(record);
    return row;
}
