/*
 * Splits the bytes that Fill delivers into records. next() pulls them one at a time through
 * nextByte(), which refills a fixed 64 KB buffer, and it follows the quoting as it goes. Each
 * finished field goes to endField(), while addByte() stops keeping bytes past kMaxRecordBytes and
 * records the problem instead. m_line counts every LF, including those inside quotes, so a
 * record's line is the one it started on.
 */
#include "cli/BatchCsvReader.h"

#include <utility>

namespace {

constexpr qsizetype kChunkBytes = 64 * 1024;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isEmptyRecord(const QStringList& fields)
{
    for (const QString& field : fields) {
        if (!field.isEmpty())
            return false;
    }
    return true;
}

// Blanks, and at the very start the byte order mark: what may stand before a field's quote.
bool isOnlyLeadIn(QByteArray field, bool atInputStart)
{
    if (atInputStart && field.startsWith(kByteOrderMark))
        field.remove(0, 3);
    return field.trimmed().isEmpty();
}

} // namespace

BatchCsvReader::BatchCsvReader(Fill fill) : m_fill(std::move(fill)), m_buffer(kChunkBytes, '\0') {}

BatchCsvReader::Next BatchCsvReader::nextByte(char* byte)
{
    // Fill is asked again only once the buffer is used up. A result of 0 or -1 ends reading for
    // good, and m_ended keeps later calls from asking Fill again.
    if (m_position == m_filled) {
        if (m_ended)
            return Next::End;
        const qsizetype got = m_fill(m_buffer.data(), m_buffer.size());
        if (got <= 0) {
            m_ended = true;
            m_failed = got < 0;
            return Next::End;
        }
        m_position = 0;
        m_filled = got;
    }
    *byte = m_buffer.at(m_position++);
    return Next::Byte;
}

void BatchCsvReader::addByte(Record& record, QByteArray& field, char byte)
{
    // The count keeps running past the limit, so every later byte of the record is dropped. Only
    // the first overflow sets the problem, e.g. "the row is longer than 64 KB".
    if (++m_recordBytes > kMaxRecordBytes) {
        if (record.problem.isEmpty())
            record.problem =
                QStringLiteral("the row is longer than %1 KB").arg(kMaxRecordBytes / 1024);
        return;
    }
    field.append(byte);
}

void BatchCsvReader::endField(Record& record, QByteArray& field)
{
    if (!m_started) {
        m_started = true;
        if (field.startsWith(kByteOrderMark))
            field.remove(0, 3);
    }
    if (record.problem.isEmpty() && field.contains('\0'))
        record.problem = QStringLiteral("a field holds a NUL byte");
    if (record.problem.isEmpty())
        record.fields.append(QString::fromUtf8(field).trimmed());
    field.clear();
}

std::optional<BatchCsvReader::Record> BatchCsvReader::next(Overlong overlong)
{
    for (;;) {
        Record record;
        record.line = m_line;
        m_recordBytes = 0;
        QByteArray field;
        bool quoted = false;
        bool fieldStarted = false;
        bool sawAnything = false;
        char byte = 0;
        for (;;) {
            // With StopReading, setting m_ended and emptying the buffer makes every later
            // nextByte() report the end without calling Fill. This record then returns with its
            // problem, and the next call returns nothing.
            if (overlong == Overlong::StopReading && m_recordBytes > kMaxRecordBytes) {
                m_ended = true;
                m_position = m_filled;
                break;
            }
            if (nextByte(&byte) == Next::End) {
                if (quoted && record.problem.isEmpty())
                    record.problem = QStringLiteral("a quoted field is not closed");
                if (!sawAnything)
                    return std::nullopt;
                endField(record, field);
                break;
            }
            sawAnything = true;
            if (byte == '\n')
                ++m_line;
            if (quoted) {
                if (byte != '"') {
                    addByte(record, field, byte);
                    continue;
                }
                // A quote inside quotes is either doubled, giving one literal quote, or it closes
                // the field. The byte after a closing quote is handled below like unquoted text,
                // so "a"b gives ab and "a", ends the field.
                char following = 0;
                if (nextByte(&following) == Next::End) {
                    quoted = false;
                    continue;
                }
                if (following == '"') {
                    addByte(record, field, '"');
                    continue;
                }
                quoted = false;
                byte = following;
                if (byte == '\n')
                    ++m_line;
            }
            // CR is dropped outside quotes, so CR LF ends a line just like LF.
            if (byte == '\r')
                continue;
            if (byte == '\n') {
                endField(record, field);
                break;
            }
            if (byte == ',') {
                endField(record, field);
                fieldStarted = false;
                continue;
            }
            // A quote opens quoting only when blanks, or the byte order mark at the input's start,
            // are all that came before it in the field; those are then discarded. In 5"x the quote
            // stays text.
            if (byte == '"' && !fieldStarted && isOnlyLeadIn(field, !m_started)) {
                field.clear();
                quoted = true;
                fieldStarted = true;
                continue;
            }
            // While the first field's bytes are still a prefix of the mark, they don't count as
            // starting the field, so a quote right after the mark still opens quoting.
            const bool partOfMark =
                !m_started && QByteArrayView(kByteOrderMark).startsWith(field + byte);
            if (byte != ' ' && byte != '\t' && !partOfMark)
                fieldStarted = true;
            addByte(record, field, byte);
        }
        // A faulty record is returned even though it has no fields, so its line can be reported.
        // An empty record is skipped and reading goes on.
        if (!record.problem.isEmpty()) {
            record.fields.clear(); // what came before the fault is no row either
            return record;
        }
        if (!isEmptyRecord(record.fields))
            return record;
    }
}
