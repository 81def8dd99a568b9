#pragma once

#include "query/ResultRow.h"

#include <QString>

#include <optional>

// The fields of one quote row as the data exports carry them. Amounts are the table's, to the
// cent, so every export of a row agrees with what the table shows; an amount that is not a
// finite number has no value.
struct QuoteFields
{
    QString service;
    QString time;
    QString extras;
    std::optional<double> additional; // handling fee plus extras cost
    std::optional<double> insurance;
    std::optional<double> ship;
    std::optional<double> total;
    QString detailLink;
    QString queryLink;
    // The carrier's insurance amount could not be read: insurance and total leave it out.
    bool insuranceUnknown = false;
    QString insuranceUnknownReason;

    // Texts are the row's cells and its record's links, decoded as the table decodes them.
    static QuoteFields fromRow(const ResultRow& row);
};
