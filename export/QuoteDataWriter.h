#pragma once

#include "query/ResultRow.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// The quote rows as data for other programs, in the rows' order: each row's service, time,
// extras, additional ("Add'l": fee plus extras cost), insurance, ship, total, detailLink and
// queryLink. Output is UTF-8.
class QuoteDataWriter
{
public:
    // The field names, in output order.
    static const QStringList& fieldNames();

    // A header line of the field names, then one line per row; lines end in CR LF and fields are
    // quoted as RFC 4180 says (only when they hold a comma, a quote or a line break; a quote is
    // doubled). Amounts are written with two decimals; one that is not a finite number is empty.
    static QByteArray csv(const std::vector<ResultRow>& rows);
    // An array of one object per row with the field names as keys; amounts are numbers, or null
    // when not finite.
    static QByteArray json(const std::vector<ResultRow>& rows);
};
