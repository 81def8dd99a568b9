/*
 * Copies the shown texts of one ResultRow and parses its four amount cells back into numbers. This
 * way every export carries exactly the values the table displays, not a separate computation.
 */
#include "export/QuoteFields.h"

#include "record/CarrierText.h"

#include <cmath>

namespace {

// "nan" and "inf" cells have no value: JSON cannot hold them and they are no price.
std::optional<double> amountOf(const QString& cell)
{
    bool ok = false;
    // Trimmed so that padding around a number does not fail the parse. An empty or unreadable cell
    // gives no value, and so do "nan" and "inf", which parse but are not finite.
    const double amount = cell.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(amount))
        return std::nullopt;
    return amount;
}

} // namespace

QuoteFields QuoteFields::fromRow(const ResultRow& row)
{
    QuoteFields fields;
    fields.service = row.cells[ResultRow::ServiceColumn];
    fields.time = row.cells[ResultRow::TimeColumn];
    fields.extras = row.cells[ResultRow::ExtrasTextColumn];
    // Without a record both links stay empty strings, while the cell texts are still taken.
    if (row.record) {
        fields.detailLink = CarrierText::field(row.record->quote.detailLink);
        fields.queryLink = CarrierText::field(row.record->quote.queryLink);
    }
    fields.additional = amountOf(row.cells[ResultRow::AdditionalColumn]);
    fields.insurance = amountOf(row.cells[ResultRow::InsuranceColumn]);
    fields.ship = amountOf(row.cells[ResultRow::ShipColumn]);
    fields.total = amountOf(row.cells[ResultRow::TotalColumn]);
    fields.insuranceUnknown = row.insuranceUnknown;
    fields.insuranceUnknownReason = row.insuranceUnknownReason;
    return fields;
}
