#pragma once

#include <QString>

// One field of every CSV the programs write (the table's, the order list's), for spreadsheets as
// much as for other programs.
class CsvField
{
public:
    // text on one line (control characters as blanks), with a "'" before it when it begins with
    // "=", "+", "-", "@", a tab or a carriage return, so that a spreadsheet shows it as text and
    // never runs it as a formula; then quoted as RFC 4180 says, only when it holds a comma or a
    // quote (a quote doubled). Amounts are numbers and are written without this.
    static QString text(const QString& text);
};
