#pragma once

#include "query/ResultRow.h"

#include <QString>
#include <QStringList>

#include <vector>

// One row of an order list as it will be written: its quotes, or why it has none, and the
// messages about it.
struct BatchEntry
{
    enum class Kind
    {
        Quoted,
        NoQuote,
        Unreadable,
        NotQuoted, // stopped before its quotes were whole
    };

    Kind kind = Kind::NotQuoted;
    QString reference;
    QString label;   // how messages name the row: "order A1 (line 2)", or "line 2"
    QString heading; // a text block's first line
    std::vector<ResultRow> rows;
    QString problem; // why the order has no quote, as its line of the output says it
    QStringList messages;
};
