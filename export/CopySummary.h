#pragma once

#include "query/ResultRow.h"

#include <QString>

#include <vector>

// What a copy says in the status line that it took, so copying a selection is never a
// surprise: "Copied 1 selected row of 11", "Copied the links of all 11 rows".
class CopySummary
{
public:
    enum class Kind
    {
        Table,
        Links,
        Script,
    };

    // rows: the table's quote rows as they were copied, with their selection.
    static QString of(Kind kind, const std::vector<ResultRow>& rows);
};
