#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of a rate sheet that says something: its fields, without the empty ones at its end.
struct SheetRecord
{
    int line = 0; // the line it starts on, from 1
    std::vector<std::string> fields;
};

// The comma-separated lines of a rate sheet, as spreadsheets save them: fields quoted as RFC
// 4180 says ("a, b", a doubled "" for a quote, line breaks inside quotes), lines ending in LF or
// CR LF, a UTF-8 byte order mark at the start passed over. Blanks around an unquoted field are
// not part of it. Blank lines, lines of empty fields and comment lines (a first field starting
// with "#") are passed over.
class SheetCsv
{
public:
    explicit SheetCsv(std::string_view text);

    const std::vector<SheetRecord>& records() const { return m_records; }
    // The line of a quote that is never closed (its record is not among the records); 0 when
    // every quoted field is closed.
    int unclosedQuoteLine() const { return m_unclosedQuoteLine; }

    // How many lines text has, a last line without its line end included.
    static int lineCount(std::string_view text);

private:
    void endField(std::string& field, bool quoted);
    void endRecord();

    std::vector<SheetRecord> m_records;
    SheetRecord m_record;
    int m_unclosedQuoteLine = 0;
};
