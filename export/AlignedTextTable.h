#pragma once

#include "query/ResultRow.h"

#include <QString>

#include <vector>

// The results table for a person at a terminal: the title row and one line per row, each column
// as wide as its widest cell and two blanks apart, texts left-aligned and amounts right-aligned.
// Every column is written, as in the clipboard's text. Control characters in a cell show as
// blanks, so a carrier's text can neither break its line nor send the terminal a command.
class AlignedTextTable
{
public:
    // Lines end in "\n".
    static QString table(const std::vector<ResultRow>& rows);
};
