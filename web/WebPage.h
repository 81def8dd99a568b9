#pragma once

#include "patterns/PatternSearcher.h"

#include <cstdint>
#include <string>

// One fetched carrier page: the response body and the scan position from which pattern
// searches begin. A page is absent when no request was made for it; callers test isPresent()
// before reading. A page that did not come whole with a good status tells why in problem().
class WebPage
{
public:
    WebPage() = default;
    explicit WebPage(std::string body, std::string problem = std::string())
        : m_text(std::move(body)), m_problem(std::move(problem)), m_present(true)
    {
    }

    bool isPresent() const { return m_present; }
    const std::string& text() const { return m_text; }
    // One short line ("HTTP status 500 from host", ...), empty when nothing went wrong.
    const std::string& problem() const { return m_problem; }
    void setProblem(std::string problem) { m_problem = std::move(problem); }
    // The HTTP status the page came with; 0 when no status line arrived.
    long status() const { return m_status; }
    void setStatus(long status) { m_status = status; }
    std::int32_t scanPosition() const { return m_scanPosition; }
    void setScanPosition(std::int32_t position) { m_scanPosition = position; }
    // How this page's searches get their compiled patterns; shared and cached unless set.
    void setPatternSearcher(PatternSearcher searcher) { m_searcher = searcher; }

    // Capture group `group` (or the first later group that took part) of `pattern`, searched in
    // `length` characters from the scan position (all of the rest when negative). With advance,
    // a found group moves the scan position to where the group begins. Empty when not found,
    // when the pattern does not compile or when the search runs away; groups beyond the ninth
    // are not seen.
    std::string Match(const std::string& pattern, int group, int length, bool advance);

    // Value of the HTML form field `name`; empty when there is none.
    std::string FieldText(const std::string& name);
    // The same value read as a number; 0.0 when there is none.
    double FieldNumber(const std::string& name);

private:
    std::string m_text;
    std::string m_problem;
    bool m_present = false;
    long m_status = 0;
    std::int32_t m_scanPosition = 0;
    PatternSearcher m_searcher;
};

// Replaces every `from` in text by `to`, in place.
void ReplaceChar(std::string& text, char from, char to);

// The leading decimal number of text, as "%lf" reads it but always with "." as the decimal
// point; 0.0 when there is none. Hexadecimal, "inf", "nan" and numbers too large for a double
// also give 0.0: none of them is a price.
double leadingNumber(const std::string& text);

// The leading amount of text, read as leadingNumber() reads it, but with thousands separators
// allowed in its whole part: "1,086.60" is 1086.6. A comma counts as a separator only after a
// digit and before exactly three digits ("1,5" is 1, "1,0865" is 1).
double leadingAmount(const std::string& text);
