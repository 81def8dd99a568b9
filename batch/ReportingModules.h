#pragma once

#include "query/ResultsTable.h"

#include <QString>

#include <mutex>
#include <vector>

// Which module reported each row of a results table, so that a run's rows can be grouped by
// module. The title is taken from the row's record as the row is appended, inside the module's
// quote callback, while the module is still loaded. The table must not be sorted while this
// watches it.
class ReportingModules
{
public:
    // Becomes the table's change listener until destroyed.
    explicit ReportingModules(ResultsTable& table);
    ~ReportingModules();
    ReportingModules(const ReportingModules&) = delete;
    ReportingModules& operator=(const ReportingModules&) = delete;

    // The module title of each row, by row index; empty where the record named no loaded module.
    std::vector<QString> titles() const;

private:
    void onChange(ResultsTable::Change change, int row);

    ResultsTable& m_table;
    mutable std::mutex m_mutex;
    std::vector<QString> m_titles;
};
