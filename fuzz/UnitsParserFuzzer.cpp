// The input as a weight, a length and a plain amount typed on the command line. Whatever is
// taken must be a finite, non-negative number written only with digits, a point and a unit;
// whatever is refused must say why, on one line.
#include "batch/UnitsParser.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

bool onlyNumberAndUnit(const QString& text)
{
    for (const QChar c : text) {
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             c == QLatin1Char('.') ||
                             (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('z'));
        if (!allowed)
            return false;
    }
    return !text.isEmpty();
}

bool fitAmount(double amount)
{
    return std::isfinite(amount) && amount >= 0.0;
}

template <typename Value>
void checkOutcome(const std::optional<Value>& value, const QString& text, const QString& error)
{
    if (value) {
        FUZZ_CHECK(error.isEmpty());
        FUZZ_CHECK(onlyNumberAndUnit(text));
    } else {
        FUZZ_CHECK(!error.isEmpty() && !error.contains(QLatin1Char('\n')));
    }
}

} // namespace

// The parser has no limit of its own: it reads one command-line argument, and Linux passes at
// most 32 pages of one. Digits beyond a double's 309 fit easily.
std::size_t FuzzAcceptedSize()
{
    return 32 * 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;

    const std::optional<WeightValue> weight = UnitsParser::parseWeight(text, &error);
    checkOutcome(weight, text, error);
    if (weight)
        FUZZ_CHECK(weight->pounds >= 0 && weight->ounces >= 0 && fitAmount(weight->amount));

    const std::optional<LengthValue> length = UnitsParser::parseLength(text, &error);
    checkOutcome(length, text, error);
    if (length)
        FUZZ_CHECK(fitAmount(length->amount));

    const std::optional<double> amount = UnitsParser::parseAmount(text, &error);
    checkOutcome(amount, text, error);
    if (amount)
        FUZZ_CHECK(fitAmount(*amount));
    return 0;
}
