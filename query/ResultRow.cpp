/*
 * Builds one table row from a reported quote. The text fields are decoded and the amounts
 * formatted, and the handling fee is added into the Additional and Total cells. E.g. fee 2, extras
 * 1.5, insurance 3, ship 10 give Additional 3.5 and Total 16.5.
 */
#include "query/ResultRow.h"

#include "query/AmountFormat.h"
#include "record/CarrierText.h"

ResultRow ResultRow::fromQuote(const RateQuery& record, double fee,
                               const QString& insuranceUnknownReason)
{
    const RateQuote& quote = record.quote;
    ResultRow row;
    row.cells[ServiceColumn] = CarrierText::field(quote.serviceName);
    row.cells[TimeColumn] = CarrierText::field(quote.transitTime);
    row.cells[ExtrasTextColumn] = CarrierText::field(quote.extrasText);
    row.cells[AdditionalColumn] = AmountFormat::format(fee + quote.extrasCost);
    row.cells[InsuranceColumn] = AmountFormat::format(quote.insuranceCost);
    row.cells[ShipColumn] = AmountFormat::format(quote.shipCost);
    row.cells[TotalColumn] =
        AmountFormat::format(quote.insuranceCost + quote.shipCost + fee + quote.extrasCost);
    // A shared immutable copy, so snapshots keep the record after the table is cleared.
    row.record = std::make_shared<const RateQuery>(record);
    row.insuranceUnknown = !insuranceUnknownReason.isEmpty();
    row.insuranceUnknownReason = insuranceUnknownReason;
    return row;
}
