/*
 * Test helpers for the export tests: rows built the way the result table builds them, a source
 * around them with a fixed domestic query, and checks on the clipboard description an exporter
 * returns. A test builds rows with quoteRow, wraps them with exportSource, hands the source to an
 * exporter, then checks the description's header and extracts its fragment. The checks depend on
 * the header keeping eight-digit offsets and a fixed line order, which is why a description's
 * first 97 bytes are the same whatever follows.
 */
#pragma once

#include "export/ExportSource.h"
#include "query/ResultRow.h"

#include <gtest/gtest.h>

#include <QByteArray>

// Quote rows as the table makes them, and the check every description must pass.
inline ResultRow quoteRow(const char* service, const char* time, double ship,
                          const char* detailLink, const char* queryLink = "")
{
    RateQuery record;
    SetQuoteText(record.quote.serviceName, service);
    SetQuoteText(record.quote.transitTime, time);
    SetQuoteText(record.quote.detailLink, detailLink);
    SetQuoteText(record.quote.queryLink, queryLink);
    record.quote.shipCost = ship;
    return ResultRow::fromQuote(record, 0.0);
}

// A domestic query from 10001 to 90210 and the default settings.
inline ExportSource exportSource(std::vector<ResultRow> rows = {})
{
    ExportSource source;
    source.rows = std::move(rows);
    source.query.fromCountry = "USA";
    source.query.fromPostCode = "10001";
    source.query.toCountry = "USA";
    source.query.toPostCode = "90210";
    source.settings.webHost = QStringLiteral("www.kelvane.example");
    return source;
}

// Reads the four offsets from the header and the bytes each one points at.
inline testing::AssertionResult offsetsPointAtTheirLines(const QByteArray& description,
                                                         const QByteArray& endLine)
{
    const auto offset = [&description](const char* name) {
        const QByteArray key = QByteArray(name) + ':';
        const qsizetype at = description.indexOf(key);
        // Each offset is the eight digits after its "Name:" key, so "StartHTML:00000097" reads 97;
        // a missing key gives -1, which fails every check below.
        return at < 0 ? -1 : description.mid(at + key.size(), 8).toLongLong();
    };
    const qlonglong startHtml = offset("StartHTML");
    const qlonglong endHtml = offset("EndHTML");
    const qlonglong startFragment = offset("StartFragment");
    const qlonglong endFragment = offset("EndFragment");
    const auto at = [&description](qlonglong position, const QByteArray& expected) {
        return description.mid(position, expected.size()) == expected;
    };
    if (!description.startsWith("Version:0.9\r\nStartHTML:00000097\r\nEndHTML:"))
        return testing::AssertionFailure() << "header begins wrong";
    // 97 is the fixed header size: "Version:0.9\r\n" is 13 bytes and the four offset lines are 20,
    // 18, 24 and 22. StartFragment is 97 plus the 14 bytes of "<html><body>\r\n", giving 111.
    // EndHTML must be the whole size, and EndFragment plus the end line must reach it exactly.
    if (startHtml != 97 || startFragment != 111 || !at(startHtml, "<html><body>\r\n") ||
        !at(startFragment, "<!--StartFragment -->\r\n") || !at(endFragment, endLine) ||
        endHtml != description.size() || endFragment + endLine.size() != endHtml ||
        description.indexOf("\r\n<html><body>") != 95)
        return testing::AssertionFailure()
               << "offsets " << startHtml << ' ' << endHtml << ' ' << startFragment << ' '
               << endFragment << " in " << description.size() << " bytes";
    return testing::AssertionSuccess();
}

// The fragment without its comments: from the end of the start comment line to EndFragment.
inline QByteArray fragmentOf(const QByteArray& description)
{
    // 23 is the length of "<!--StartFragment -->\r\n", so start lands on the first fragment byte;
    // without the marker indexOf gives -1 and start becomes 22.
    const qsizetype start = description.indexOf("<!--StartFragment -->\r\n") + 23;
    // lastIndexOf takes the final end marker, so a copy of the marker inside the fragment cannot
    // end it early.
    return description.mid(start, description.lastIndexOf("<!--EndFragment-->") - start);
}
