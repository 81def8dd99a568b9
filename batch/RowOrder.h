#pragma once

#include "batch/RowSortKey.h"
#include "query/ResultRow.h"

#include <QString>

#include <vector>

// The order the command line prints a run's rows in, the same for identical runs whatever order
// the quotes arrived in: by module title, then in the order each module reported them. A sort
// key then orders the rows by that column, ascending and stable: amounts by the value they show
// (an amount that is not a number goes last), texts as the results table compares them.
class RowOrder
{
public:
    // moduleTitles[i] is the title of the module that reported rows[i].
    static std::vector<ResultRow> arranged(const std::vector<ResultRow>& rows,
                                           const std::vector<QString>& moduleTitles,
                                           RowSortKey sortKey);
};
