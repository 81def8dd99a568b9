#pragma once

#include "query/ModuleOutcome.h"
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
    long sequence = 0; // its place among the list's rows, from 0
    QString reference;
    QString label;       // how messages name the row: "order A1 (line 2)", or "line 2"
    QString heading;     // a text block's first line
    QString destination; // the request's country and post code
    QString problem;     // why the order has no quote, as its line of the output says it
    std::vector<ResultRow> rows;
    std::vector<ModuleOutcome> outcomes; // what each module did for the order
    QStringList messages;
};
