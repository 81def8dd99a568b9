/*
 * Prints the controls a grab wrote, either as text lines or as one compact JSON object. Both are
 * built from the same ordered list of name and optional text pairs, so the two forms agree on
 * names and order. Both skip a pair with no text and append dataFound last.
 */
#include "cli/ShownParcel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Control = std::pair<const char*, std::optional<std::string>>;

std::vector<Control> controls(const GrabbedForm& form, const CountryList& countries)
{
    std::optional<std::string> country;
    // The country is an index into the list, and one out of range is treated as no country
    // written.
    if (form.country && *form.country < countries.entries().size())
        country = countries.entries()[*form.country].name.toStdString();
    return {{"country", country},    {"zip", form.postCode},  {"weight", form.weight},
            {"ounces", form.ounces}, {"height", form.height}, {"width", form.width},
            {"length", form.length}, {"value", form.value}};
}

QString jsonText(const std::string& bytes)
{
    const QByteArray text = QByteArray::fromStdString(bytes);
    // A JSON object holds text, not bytes: a lone Latin-1 byte 0xE9 is not valid UTF-8, so it is
    // read as Latin-1 and becomes é.
    return text.isValidUtf8() ? QString::fromUtf8(text) : QString::fromLatin1(text);
}

} // namespace

QByteArray ShownParcel::lines(const GrabbedForm& form, const CountryList& countries)
{
    QByteArray text;
    for (const auto& [name, value] : controls(form, countries)) {
        if (value)
            text += QByteArray(name) + ": " + QByteArray::fromStdString(*value) + '\n';
    }
    // dataFound is written even when no control was, so the output is never empty.
    return text + "dataFound: " + (form.dataFound ? "1" : "0") + '\n';
}

QByteArray ShownParcel::json(const GrabbedForm& form, const CountryList& countries)
{
    QJsonObject object;
    for (const auto& [name, value] : controls(form, countries)) {
        if (value)
            object.insert(QLatin1String(name), jsonText(*value));
    }
    object.insert(QStringLiteral("dataFound"), form.dataFound ? 1 : 0);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
