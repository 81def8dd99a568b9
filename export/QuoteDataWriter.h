#pragma once

#include "query/ResultRow.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// The quote rows as data for other programs, in the rows' order: each row's service, time,
// extras, additional ("Add'l": fee plus extras cost), insurance, ship, total, detailLink and
// queryLink, and whether the carrier's insurance amount is unknown (insurance and total then
// leave it out). Output is UTF-8.
class QuoteDataWriter
{
public:
    // The field names of every row, in output order.
    static const QStringList& fieldNames();
    // The key of the flag on rows whose insurance is unknown.
    static const QString kInsuranceUnknown;

    // A header line of the field names and kInsuranceUnknown, then one line per row; lines end
    // in CR LF and texts are written as CsvField writes them (one line, a "'" before a leading
    // formula sign, quoted as RFC 4180 says). Amounts are written with two decimals; one that is
    // not a finite number is empty. The flag is "true" or "false".
    static QByteArray csv(const std::vector<ResultRow>& rows);
    // An array of one object per row with the field names as keys; amounts are numbers, or null
    // when not finite. A row whose insurance is unknown also has kInsuranceUnknown: true and
    // "insuranceUnknownReason" with the module's words; other rows have neither key.
    static QByteArray json(const std::vector<ResultRow>& rows);
};
