#pragma once

#include <quotera/rate_query.h>

#include <QString>
#include <QStringList>

#include <map>

// What the program refuses of a module's quote before anyone sees it: an amount that is not a
// finite number, is negative, or is beyond any price a parcel costs (a careless
// module's uninitialised double, a parse gone wrong). Text fields need no screening here: every
// reader takes them up to their terminator and never past the field's end.
class QuoteScreen
{
public:
    static constexpr double kHighestAmount = 1000000.0;

    // Why the quote must not reach the table, an export or a batch ("a negative price"); empty
    // when it may.
    static QString fault(const RateQuote& quote);

    // Counts a quote of one module refused for fault, for the notes of its run.
    void countRefused(const QString& fault);
    // Counts a quote reported after the callback had answered 0.
    void countAfterStop();
    // One note per kind, in words: "a quote with a negative price was refused", "2 quotes
    // reported after the module was told to stop were dropped".
    QStringList notes() const;

private:
    std::map<QString, int> m_refused;
    int m_afterStop = 0;
};
