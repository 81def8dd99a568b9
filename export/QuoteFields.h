#pragma once

#include "query/ResultRow.h"

#include <QByteArray>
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

    static QuoteFields fromRow(const ResultRow& row);

    // Carrier texts are 8-bit: UTF-8 when the bytes are valid UTF-8, otherwise Latin-1, so every
    // byte stays readable and none turns into a replacement character.
    static QString carrierText(const QByteArray& bytes);
};
