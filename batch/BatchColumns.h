#pragma once

#include "batch/ParcelOptions.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The columns of an order list, found by name in its header row (any case), and one row turned
// into the parcel options a single run takes.
class BatchColumns
{
public:
    enum Column
    {
        Reference, // "order"
        To,
        Zip,
        Weight,
        Ounces,
        Length,
        Height,
        Width,
        Value,
        From,
        kColumnCount,
    };

    // One order of the list: the user's reference and its parcel as typed.
    struct Order
    {
        QString reference;
        ParcelOptions parcel;
    };

    // The columns of header. Returns nothing, with the reason in *error, when a column every
    // parcel needs is missing. Columns with other names, and a known name given twice (its later
    // copies), go to *ignored once each, in header order.
    static std::optional<BatchColumns> fromHeader(const QStringList& header, QStringList* ignored,
                                                  QString* error);

    // The column names, as the header row spells them.
    static const std::array<const char*, kColumnCount>& names();

    // One row as the parcel options of a single run: values are passed on as written, for the
    // parsers of the single run to read. A weight in whole pounds and an ounces column add up ("2"
    // and "3" are "2lb3oz"). Returns nothing, with the reason in *error, when a value cannot be
    // taken: an empty weight or size, ounces beside a metric weight, a direction flag that is
    // neither yes nor no.
    std::optional<Order> order(const QStringList& row, QString* error) const;

private:
    QString value(const QStringList& row, Column column) const;

    std::array<int, kColumnCount> m_index{};
};
