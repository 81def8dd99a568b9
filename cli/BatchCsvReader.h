#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The records of a comma-separated order list, read as they are needed so that a list of any
// length passes through in little memory. Fields may be quoted ("a, b", "say ""hi"""), and a
// quoted field may hold line breaks; lines end in LF or CR LF; a UTF-8 byte order mark at the
// start is skipped; blank lines and lines of empty fields are passed over. Field texts are
// UTF-8 with blanks around them removed.
class BatchCsvReader
{
public:
    // Far beyond any order line; a longer record is reported, not kept.
    static constexpr qsizetype kMaxRecordBytes = 64 * 1024;

    // Puts up to capacity bytes into data and returns how many; 0 at the end of the input and
    // -1 when it cannot be read. It may return fewer bytes than asked as soon as some are there,
    // so that a record is handed on before the input that follows it has arrived.
    using Fill = std::function<qsizetype(char* data, qsizetype capacity)>;

    struct Record
    {
        int line = 0; // the line the record starts on, from 1
        QStringList fields;
        QString problem; // why the record cannot be used (it has no fields then); empty when it can
    };

    // What becomes of the input after a record longer than kMaxRecordBytes.
    enum class Overlong
    {
        SkipToItsEnd, // read on past it to the next record
        StopReading,  // nothing more is read: a header row of a gigabyte ends at once
    };

    explicit BatchCsvReader(Fill fill);

    // The next record, or nothing at the end of the input (or when it could not be read). A
    // field holding a NUL byte makes its record refused, never cut short: the row's text must
    // be the same wherever it is shown or sent.
    std::optional<Record> next(Overlong overlong = Overlong::SkipToItsEnd);
    // Set when the input could not be read to its end.
    bool failed() const { return m_failed; }

private:
    enum class Next
    {
        Byte,
        End,
    };

    Next nextByte(char* byte);
    void addByte(Record& record, QByteArray& field, char byte);
    void endField(Record& record, QByteArray& field);

    Fill m_fill;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    qsizetype m_filled = 0;
    int m_line = 1;
    qsizetype m_recordBytes = 0;
    bool m_started = false; // the first field has been read
    bool m_ended = false;
    bool m_failed = false;
};
