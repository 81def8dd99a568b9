// An order list as --batch reads it: the first byte sets how many bytes the input hands over at
// a time, the rest is the list. Cutting the input anywhere gives the same records; each record
// starts on a line no earlier than the one before and within the input; fields carry no blanks
// at their ends; a record is bounded. The first record as the header and every other one as a
// row: an order taken has every value a parcel needs, a row refused says why on one line.
#include "cli/BatchColumns.h"
#include "cli/BatchCsvReader.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<BatchCsvReader::Record> readAll(const char* bytes, qsizetype size, qsizetype piece)
{
    qsizetype at = 0;
    BatchCsvReader reader([&](char* data, qsizetype capacity) {
        const qsizetype count = std::min({capacity, piece, size - at});
        std::memcpy(data, bytes + at, static_cast<std::size_t>(count));
        at += count;
        return count;
    });
    std::vector<BatchCsvReader::Record> records;
    while (std::optional<BatchCsvReader::Record> record = reader.next())
        records.push_back(*record);
    FUZZ_CHECK(!reader.failed());
    return records;
}

bool sameRecords(const std::vector<BatchCsvReader::Record>& a,
                 const std::vector<BatchCsvReader::Record>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].line != b[i].line || a[i].fields != b[i].fields || a[i].problem != b[i].problem)
            return false;
    }
    return true;
}

void checkRecord(const BatchCsvReader::Record& record, int previousLine, qsizetype size)
{
    FUZZ_CHECK(record.line >= previousLine && record.line >= 1);
    FUZZ_CHECK(record.line <= size + 1);
    if (!record.problem.isEmpty()) {
        FUZZ_CHECK(record.fields.isEmpty());
        return;
    }
    FUZZ_CHECK(!record.fields.isEmpty());
    qsizetype bytes = 0;
    for (const QString& field : record.fields) {
        FUZZ_CHECK(field == field.trimmed());
        bytes += field.toUtf8().size();
    }
    // Replacement characters may grow a field read from bad UTF-8 up to three times.
    FUZZ_CHECK(bytes <= 3 * BatchCsvReader::kMaxRecordBytes);
}

void checkRows(const std::vector<BatchCsvReader::Record>& records)
{
    if (records.empty() || !records.front().problem.isEmpty())
        return;
    QStringList ignored;
    QString error;
    const std::optional<BatchColumns> columns =
        BatchColumns::fromHeader(records.front().fields, {}, &ignored, &error);
    if (!columns) {
        FUZZ_CHECK(!error.isEmpty() && !error.contains(QLatin1Char('\n')));
        return;
    }
    FUZZ_CHECK(ignored.removeDuplicates() == 0);
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (!records[i].problem.isEmpty())
            continue;
        const std::optional<BatchColumns::Order> order = columns->order(records[i].fields, &error);
        if (!order) {
            FUZZ_CHECK(!error.isEmpty() && !error.contains(QLatin1Char('\n')));
            continue;
        }
        const CliArguments& arguments = order->arguments;
        for (const QString* value : {&arguments.country, &arguments.weight, &arguments.length,
                                     &arguments.height, &arguments.width})
            FUZZ_CHECK(!value->isEmpty());
    }
}

} // namespace

// A list streams through with no size of its own; a few records at the longest one may be, and
// one past it, reach every path of the reader.
std::size_t FuzzAcceptedSize()
{
    return 1 + 4 * static_cast<std::size_t>(BatchCsvReader::kMaxRecordBytes) + 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 16;
    const char* list = reinterpret_cast<const char*>(data + 1);
    const qsizetype listSize = static_cast<qsizetype>(size - 1);
    const std::vector<BatchCsvReader::Record> whole = readAll(list, listSize, listSize + 1);
    const std::vector<BatchCsvReader::Record> inPieces = readAll(list, listSize, piece);
    FUZZ_CHECK(sameRecords(whole, inPieces));
    int previousLine = 1;
    for (const BatchCsvReader::Record& record : whole) {
        checkRecord(record, previousLine, listSize);
        previousLine = record.line;
    }
    checkRows(whole);
    return 0;
}
