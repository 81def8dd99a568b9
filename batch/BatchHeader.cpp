#include "batch/BatchHeader.h"

std::optional<BatchColumns> BatchHeader::read(BatchCsvReader& reader, const QString& listName,
                                              QStringList* ignored, QString* error)
{
    const std::optional<BatchCsvReader::Record> header = reader.next();
    if (!header || !header->problem.isEmpty()) {
        *error = QStringLiteral("%1 has no header row naming its columns").arg(listName);
        return std::nullopt;
    }
    return BatchColumns::fromHeader(header->fields, ignored, error);
}
