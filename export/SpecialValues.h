#pragma once

#include <quotera/rate_query.h>

#include <QString>
#include <QStringList>

#include <ctime>

// The custom table text with its special values ("[To Country]", "[Date]", "[Weight]", ...)
// replaced by the values of query, every occurrence, in a fixed order; then CR LF appended, so
// an empty text gives one empty line. Sizes and weight are shown in the units metric chooses;
// "[Date]" is now in the locale's date-and-time form; numbers always have a "." as decimal point.
// With keepTags the text is HTML and the values go in escaped as cell texts (HtmlText::cell);
// otherwise HTML tags (a "<" to the nearest ">" on one line) are removed for the plain-text copy.
QString ExpandSpecialValues(const QString& text, bool keepTags, const RateQuery& query, bool metric,
                            std::time_t now);

// The special values' names, in the order ExpandSpecialValues replaces them.
QStringList specialValueNames();
