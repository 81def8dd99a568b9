#pragma once

#include "batch/BatchColumns.h"
#include "batch/BatchCsvReader.h"

#include <QString>
#include <QStringList>

#include <optional>

// The first record of an order list, which names its columns.
class BatchHeader
{
public:
    // Reads the header from reader. Returns nothing, with a one-line reason naming the list
    // (listName) in *error, when there is no header, it cannot be read (nothing after it is
    // read then), or a needed column is missing. Columns no value is read from go to *ignored.
    static std::optional<BatchColumns> read(BatchCsvReader& reader, const QString& listName,
                                            const BatchColumns::Settings& settings,
                                            QStringList* ignored, QString* error);
};
