#include "record/FormNumber.h"

#include <QByteArray>

#include <cmath>
#include <limits>

namespace {

// Blanks as the C library's isspace knows them in the "C" locale.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int skipBlanks(const QString& text)
{
    int at = 0;
    while (at < text.size() && isBlank(text.at(at)))
        ++at;
    return at;
}

int skipSign(const QString& text, int at)
{
    return at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-') ? at + 1 : at;
}

int skipDigits(const QString& text, int at)
{
    while (at < text.size() && isDigit(text.at(at)))
        ++at;
    return at;
}

// Where the number that starts at begin ends; begin itself when there is none.
int decimalEnd(const QString& text, int begin)
{
    int at = skipSign(text, begin);
    const int integerEnd = skipDigits(text, at);
    int end = integerEnd;
    if (end < text.size() && text.at(end) == u'.')
        end = skipDigits(text, end + 1);
    // For example, "2.5 kg" ends at 3 and ".5" at 2, but "." and "-" end at begin because neither
    // side of the point has a digit.
    if (integerEnd == at && end <= integerEnd + 1)
        return begin; // no digit before or after the point
    if (end < text.size() && (text.at(end) == u'e' || text.at(end) == u'E')) {
        const int exponentDigits = skipSign(text, end + 1);
        const int exponentEnd = skipDigits(text, exponentDigits);
        // An 'e' without exponent digits is left out: "5e" reads as 5, and "1e5" as 100000.
        if (exponentEnd > exponentDigits)
            end = exponentEnd;
    }
    return end;
}

} // namespace

double FormNumber::decimal(const QString& text)
{
    const int begin = skipBlanks(text);
    const int end = decimalEnd(text, begin);
    if (end == begin)
        return 0.0;
    bool ok = false;
    const double value = text.mid(begin, end - begin).toLatin1().toDouble(&ok);
    // A span such as "1e999" is beyond the range of a double, so it reads as 0 rather than as
    // infinity.
    return ok && std::isfinite(value) ? value : 0.0;
}

int FormNumber::whole(const QString& text)
{
    const int begin = skipBlanks(text);
    const int digits = skipSign(text, begin);
    const bool negative = digits > begin && text.at(begin) == u'-';
    // The negative limit is one more than INT_MAX, so "-2147483648" reads as exactly INT_MIN.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long magnitude = 0;
    for (int at = digits; at < text.size() && isDigit(text.at(at)); ++at) {
        magnitude = magnitude * 10 + (text.at(at).unicode() - u'0');
        // Clamping at each step keeps magnitude within long long however many digits follow.
        if (magnitude > limit)
            magnitude = limit;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}
