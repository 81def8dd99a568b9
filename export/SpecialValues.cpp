#include "export/SpecialValues.h"

#include "export/HtmlText.h"
#include "grab/FirstCapture.h"
#include "query/CarrierText.h"

#include <array>
#include <charconv>
#include <iterator>
#include <string>
#include <utility>

namespace {

const QString kCreditText = QStringLiteral("Rates compared with Quotera");

QString recordText(const std::string& text)
{
    return CarrierText::decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// value with the given decimals and always a "." as "%.Nf" writes it in the "C" locale: the
// environment's locale must not turn 12.50 into "12,50" on a shop page.
QString fixed(double value, int decimals)
{
    // Large enough for any double in fixed notation, so to_chars cannot fail.
    char text[400];
    const std::to_chars_result written =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(text, written.ptr - text);
}

QString size(std::int32_t millimetres, bool metric)
{
    // Whole centimetres, so a metric size always ends in ".0".
    return metric ? fixed(static_cast<double>(millimetres / 10), 1)
                  : fixed(millimetres * 0.03937007874015748, 1);
}

QString weight(std::int32_t grams, bool metric)
{
    // Pounds of 16 ounces at 28.41 g, as the form counts them.
    return fixed(grams * (metric ? 0.001 : 0.002199929602252728), 1);
}

// The locale's date and time; empty when it would take more than 127 characters.
QString dateText(std::time_t now)
{
    std::tm local{};
#if defined(_WIN32)
    const bool converted = localtime_s(&local, &now) == 0;
#else
    const bool converted = localtime_r(&now, &local) != nullptr;
#endif
    char text[128];
    const std::size_t length = converted ? std::strftime(text, sizeof text, "%c", &local) : 0;
    return QString::fromLocal8Bit(text, static_cast<qsizetype>(length));
}

// Each tag found is at least "<>" long and removed wherever it stands, so the text shrinks with
// every round and the loop ends.
std::string withoutTags(std::string text)
{
    for (;;) {
        const std::string tag = FirstCapture("<.*?>", text, 0, -1);
        if (tag.empty())
            return text;
        bool removed = false;
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) {
            text.erase(at, tag.size());
            removed = true;
        }
        if (!removed)
            return text;
    }
}

} // namespace

QString ExpandSpecialValues(const QString& text, bool keepTags, const RateQuery& query, bool metric,
                            std::time_t now)
{
    const std::array<std::pair<const char*, QString>, 11> values{{
        {"[From Zip/PC]", recordText(query.fromPostCode)},
        {"[From Country]", recordText(query.fromCountry)},
        {"[To Zip/PC]", recordText(query.toPostCode)},
        {"[To Country]", recordText(query.toCountry)},
        {"[Date]", dateText(now)},
        {"[Width]", size(query.width, metric)},
        {"[Height]", size(query.height, metric)},
        {"[Length]", size(query.length, metric)},
        {"[Value]", fixed(query.declaredValue, 2)},
        {"[Weight]", weight(query.weight, metric)},
        {"[Quotera]", kCreditText},
    }};
    QString expanded = text;
    // Into HTML the values go escaped as cell texts are: a postal code is typing, not markup.
    for (const auto& [name, value] : values)
        expanded.replace(QLatin1String(name), keepTags ? HtmlText::cell(value) : value);
    expanded += QLatin1String("\r\n");
    if (keepTags)
        return expanded;
    return QString::fromStdString(withoutTags(expanded.toStdString()));
}
