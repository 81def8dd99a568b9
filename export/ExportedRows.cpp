/*
 * Gathers all indexes and the selected ones in one pass and returns the selected ones unless there
 * are none; with no rows both lists are empty.
 */
#include "export/ExportedRows.h"

std::vector<int> exportedRows(const std::vector<ResultRow>& rows)
{
    std::vector<int> selected;
    std::vector<int> all;
    all.reserve(rows.size());
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        all.push_back(row);
        if (rows[static_cast<std::size_t>(row)].selected)
            selected.push_back(row);
    }
    return selected.empty() ? all : selected;
}
