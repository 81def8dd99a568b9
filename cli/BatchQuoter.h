#pragma once

#include "cli/BatchColumns.h"
#include "cli/BatchCsvReader.h"
#include "cli/BatchEntry.h"
#include "cli/CliArguments.h"
#include "countries/CountryList.h"
#include <quotera/rate_query.h>

#include <atomic>
#include <functional>
#include <optional>

// One row of an order list from its record to its entry: read by the list's columns, made a
// request as a single run makes one, and quoted. Safe to use from several threads at once.
class BatchQuoter
{
public:
    // arguments: the batch's own options (sort key, --cheapest, --verbose); they must outlive
    // the object.
    BatchQuoter(const CliArguments& arguments, BatchColumns columns);

    // The entry of record. started is called, before the carriers are asked, with the label of
    // a row that could be read; stop cancels its run as soon as it is seen set.
    BatchEntry quote(const BatchCsvReader::Record& record, const std::atomic<bool>& stop,
                     const std::function<void(const QString& label)>& started) const;

private:
    std::optional<RateQuery> request(const BatchColumns::Order& order, QString* error) const;
    void quoteOrder(const RateQuery& request, const std::atomic<bool>& stop,
                    BatchEntry* entry) const;

    const CliArguments& m_arguments;
    const BatchColumns m_columns;
    const CountryList m_countries; // read once for the list
};
