/*
 * Reads the first record of an order list and turns it into the list's columns, or gives a
 * one-line reason naming the list.
 */
#include "batch/BatchHeader.h"

std::optional<BatchColumns> BatchHeader::read(BatchCsvReader& reader, const QString& listName,
                                              const BatchColumns::Settings& settings,
                                              QStringList* ignored, QString* error)
{
    // With StopReading, a header too long to read also ends the reader, which is why the message
    // says nothing after it was read.
    const std::optional<BatchCsvReader::Record> header =
        reader.next(BatchCsvReader::Overlong::StopReading);
    if (!header) {
        *error = QStringLiteral("%1 has no header row naming its columns").arg(listName);
        return std::nullopt;
    }
    // A header that arrived with a problem is never handed to fromHeader, so no columns are
    // guessed from a half-read row.
    if (!header->problem.isEmpty()) {
        *error = QStringLiteral("%1, line %2: the header row cannot be read: %3; nothing after it "
                                "was read")
                     .arg(listName)
                     .arg(header->line)
                     .arg(header->problem);
        return std::nullopt;
    }
    return BatchColumns::fromHeader(header->fields, settings, ignored, error);
}
