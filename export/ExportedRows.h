#pragma once

#include "query/ResultRow.h"

#include <vector>

// Which quote rows an export or a print takes, as indexes into rows in table order: the
// selected rows when any is selected, otherwise all of them.
std::vector<int> exportedRows(const std::vector<ResultRow>& rows);
