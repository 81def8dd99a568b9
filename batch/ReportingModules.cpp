/*
 * Becomes the table's change listener and records, under a mutex, the title of the module behind
 * each appended row, so that titles can be read from another thread.
 */
#include "batch/ReportingModules.h"

#include "query/LoadedModule.h"

ReportingModules::ReportingModules(ResultsTable& table) : m_table(table)
{
    m_table.setChangeListener(
        [this](const ResultsTable::ChangeNotice& notice) { onChange(notice.change, notice.row); });
}

ReportingModules::~ReportingModules()
{
    // Cleared so the table no longer calls into this object once it is gone.
    m_table.setChangeListener({});
}

std::vector<QString> ReportingModules::titles() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_titles;
}

void ReportingModules::onChange(ResultsTable::Change change, int row)
{
    if (change == ResultsTable::Change::Cleared) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_titles.clear();
        return;
    }
    if (change != ResultsTable::Change::RowAppended || row < 0)
        return;
    const std::shared_ptr<const RateQuery> record = m_table.rowRecord(row);
    const QString title = record ? LoadedModule::fileTitleOf(record->moduleHandle) : QString();
    const std::lock_guard<std::mutex> lock(m_mutex);
    // If row 5 arrives while only 3 titles are held, the titles at 3 and 4 stay empty.
    m_titles.resize(static_cast<std::size_t>(row) + 1);
    m_titles[static_cast<std::size_t>(row)] = title;
}
