#pragma once

#include <quotera/rate_query.h>

#include <QString>

#include <array>
#include <memory>

// One quote row of the results table: the seven cell texts and the copy of the record the module
// reported, quote slot included. The record copy is immutable and shared with snapshots, so a
// snapshot stays valid after the table has been cleared.
struct ResultRow
{
    static constexpr int kColumnCount = 7;

    enum Column
    {
        ServiceColumn = 0,    // serviceName
        TimeColumn = 1,       // transitTime
        ExtrasTextColumn = 2, // extrasText
        AdditionalColumn = 3, // fee + extrasCost
        InsuranceColumn = 4,  // insuranceCost
        ShipColumn = 5,       // shipCost
        TotalColumn = 6,      // insuranceCost + shipCost + fee + extrasCost
    };

    std::array<QString, kColumnCount> cells;
    std::shared_ptr<const RateQuery> record;
    bool selected = false;
    // The carrier's insurance amount could not be read (its detail page failed), so the insurance
    // cell and the total leave it out; the reason says why, in the module's words.
    bool insuranceUnknown = false;
    QString insuranceUnknownReason;

    // The row for one quote with the given handling fee. Text fields are decoded by CarrierText.
    // A reason marks the insurance as unknown; empty, it is known.
    static ResultRow fromQuote(const RateQuery& record, double fee,
                               const QString& insuranceUnknownReason = QString());
};
