/*
 * Splits a rate sheet's text into records in one pass, character by character, tracking whether
 * the current field is quoted and whether the scan is inside its quotes. Fields end at commas and
 * records at line ends outside quotes; endField trims unquoted fields, and endRecord drops empty
 * trailing fields, empty records and comment records. Line ends inside quotes still advance the
 * count, so each record keeps the line it starts on.
 */
#include "modules/ratesheets/SheetCsv.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    // For all-blank text first reaches the end and last the beginning, so an empty string comes
    // back.
    return first < last ? std::string(first, last) : std::string();
}

bool isComment(const SheetRecord& record)
{
    return !record.fields.empty() && !record.fields.front().empty() &&
           record.fields.front().front() == '#';
}

} // namespace

SheetCsv::SheetCsv(std::string_view text)
{
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    int line = 1;
    m_record.line = line;
    std::string field;
    bool quoted = false;   // the field began with a quote
    bool inQuotes = false; // between its opening and closing quote
    int quoteLine = 0;
    bool blankSoFar = true; // the field holds nothing but blanks yet
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                line += c == '\n' ? 1 : 0;
                field += c;
            }
            continue;
        }
        // A quote opens a field only before any other character: in   "a,b"   the field is quoted
        // and the blanks before it are dropped, while in ab"c the quote stays as text.
        if (c == '"' && !quoted && blankSoFar) {
            field.clear();
            quoted = inQuotes = true;
            quoteLine = line;
        } else if (c == ',') {
            endField(field, quoted);
            quoted = false;
            blankSoFar = true;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            i += c == '\r' ? 1 : 0;
            endField(field, quoted);
            quoted = false;
            blankSoFar = true;
            endRecord();
            m_record.line = ++line;
        } else {
            field += c;
            blankSoFar = blankSoFar && isBlank(c);
        }
    }
    // A quote never closed runs to the end of the text: the record it cut short is dropped.
    if (inQuotes) {
        m_unclosedQuoteLine = quoteLine;
        return;
    }
    endField(field, quoted);
    endRecord();
}

void SheetCsv::endField(std::string& field, bool quoted)
{
    m_record.fields.push_back(quoted ? field : trimmed(field));
    field.clear();
}

void SheetCsv::endRecord()
{
    std::vector<std::string>& fields = m_record.fields;
    // zone,a,,, keeps two fields; a line of only commas becomes empty and is then dropped.
    while (!fields.empty() && fields.back().empty())
        fields.pop_back();
    if (!fields.empty() && !isComment(m_record))
        m_records.push_back(std::move(m_record));
    m_record = SheetRecord();
}

int SheetCsv::lineCount(std::string_view text)
{
    // Text a LF b has two lines, a LF alone one, and empty text none.
    const auto ends = std::count(text.begin(), text.end(), '\n');
    const bool openLast = !text.empty() && text.back() != '\n';
    return static_cast<int>(ends) + (openLast ? 1 : 0);
}
