#include "export/SpecialValues.h"

#include "export/HtmlText.h"
#include "patterns/FirstCapture.h"
#include "record/CarrierText.h"
#include "units/ShippingUnits.h"
#include "units/UnitTexts.h"

#include <string>

namespace {

const QString kCreditText = QStringLiteral("Rates compared with Quotera");

QString recordText(const std::string& text)
{
    return CarrierText::decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QString numberText(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString size(std::int32_t millimetres, bool metric)
{
    return numberText(UnitTexts::sizeWholeCentimetres(millimetres, metric));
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

// What a special value is made of.
struct Expansion
{
    const RateQuery& query;
    bool metric;
    std::time_t now;
};

struct SpecialValue
{
    const char* name;
    QString (*value)(const Expansion&);
};

// Replaced in this order, and listed in it for the user to choose from.
constexpr SpecialValue kSpecialValues[] = {
    {"[From Zip/PC]", [](const Expansion& e) { return recordText(e.query.fromPostCode); }},
    {"[From Country]", [](const Expansion& e) { return recordText(e.query.fromCountry); }},
    {"[To Zip/PC]", [](const Expansion& e) { return recordText(e.query.toPostCode); }},
    {"[To Country]", [](const Expansion& e) { return recordText(e.query.toCountry); }},
    {"[Date]", [](const Expansion& e) { return dateText(e.now); }},
    {"[Width]", [](const Expansion& e) { return size(e.query.width, e.metric); }},
    {"[Height]", [](const Expansion& e) { return size(e.query.height, e.metric); }},
    {"[Length]", [](const Expansion& e) { return size(e.query.length, e.metric); }},
    {"[Value]",
     [](const Expansion& e) {
         return numberText(ShippingUnits::fixedText(e.query.declaredValue, 2));
     }},
    {"[Weight]",
     [](const Expansion& e) {
         return numberText(UnitTexts::weightTenths(e.query.weight, e.metric));
     }},
    {"[Quotera]", [](const Expansion&) { return kCreditText; }},
};

} // namespace

QStringList specialValueNames()
{
    QStringList names;
    for (const SpecialValue& special : kSpecialValues)
        names << QLatin1String(special.name);
    return names;
}

QString ExpandSpecialValues(const QString& text, bool keepTags, const RateQuery& query, bool metric,
                            std::time_t now)
{
    const Expansion expansion{query, metric, now};
    QString expanded = text;
    // Into HTML the values go escaped as cell texts are: a postal code is typing, not markup.
    for (const SpecialValue& special : kSpecialValues) {
        const QString value = special.value(expansion);
        expanded.replace(QLatin1String(special.name), keepTags ? HtmlText::cell(value) : value);
    }
    expanded += QLatin1String("\r\n");
    if (keepTags)
        return expanded;
    return QString::fromStdString(withoutTags(expanded.toStdString()));
}
