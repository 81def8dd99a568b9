/*
 * Checks a module's quote before it is used: the first bad amount among ship, insurance and extras
 * costs names the fault. It then counts refused quotes by fault and counts quotes that came after
 * a stop. Finally it writes each count as one note in words.
 */
#include "query/QuoteScreen.h"

#include <cmath>

namespace {

// The worst fault first: "not a number" says more than "over 1 000 000" of an infinity.
QString amountFault(double amount)
{
    // Checked first: a NaN fails both comparisons below and would otherwise pass.
    if (!std::isfinite(amount))
        return QStringLiteral("a price that is not a number");
    if (amount < 0.0)
        return QStringLiteral("a negative price");
    if (amount > QuoteScreen::kHighestAmount)
        return QStringLiteral("a price over 1 000 000");
    return QString();
}

} // namespace

QString QuoteScreen::fault(const RateQuote& quote)
{
    // Only the first faulty amount is named, so a quote adds to one fault's count.
    for (const double amount : {quote.shipCost, quote.insuranceCost, quote.extrasCost}) {
        QString found = amountFault(amount);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

void QuoteScreen::countRefused(const QString& fault)
{
    // Keyed by the fault's text, so notes come out in the map's key order, starting at 0 per new
    // fault.
    ++m_refused[fault];
}

void QuoteScreen::countAfterStop()
{
    ++m_afterStop;
}

QStringList QuoteScreen::notes() const
{
    QStringList notes;
    for (const auto& [fault, count] : m_refused) {
        if (count == 1)
            notes << QStringLiteral("a quote with %1 was refused").arg(fault);
        else
            notes << QStringLiteral("%1 quotes with %2 were refused").arg(count).arg(fault);
    }
    // The after-stop note always comes after the refusal notes.
    if (m_afterStop == 1)
        notes << QStringLiteral("a quote reported after the module was told to stop was dropped");
    else if (m_afterStop > 1)
        notes << QStringLiteral("%1 quotes reported after the module was told to stop were dropped")
                     .arg(m_afterStop);
    return notes;
}
