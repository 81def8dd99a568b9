#pragma once

#include "export/ExportSettings.h"
#include "query/ResultRow.h"
#include <quotera/rate_query.h>

#include <ctime>
#include <vector>

// What every export reads: the quote rows in table order with their selection
// (ResultRow::selected), the window's current query and the settings.
struct ExportSource
{
    std::vector<ResultRow> rows; // quote rows only; the title row is implied
    RateQuery query; // the current query (special values, script's USA check, ScriptLink)
    ExportSettings settings;
    std::time_t now = 0; // the moment of the copy, for "[Date]"
};
