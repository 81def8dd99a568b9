/*
 * Reads and writes the module's three options in one group of the user's native-format settings,
 * with a fresh QSettings opened for each call. A key that is absent keeps the struct's default
 * value.
 */
#include "TemplateOptions.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace {

// Where Quotera keeps its settings, the section of this module opened; the same call in the
// program finds the same file.
std::unique_ptr<QSettings> openSection(const std::string& section)
{
    auto settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("Kelvane Software"), QStringLiteral("Quotera"));
    settings->beginGroup(QString::fromStdString(section));
    return settings;
}

std::string readText(QSettings& settings, const char* name, const std::string& fallback)
{
    const QVariant value = settings.value(QString::fromLatin1(name));
    // Only an absent key gives the fallback; a key stored with an empty value is valid and reads
    // as an empty string.
    return value.isValid() ? value.toString().toStdString() : fallback;
}

} // namespace

TemplateOptions TemplateOptions::read(const std::string& section)
{
    const std::unique_ptr<QSettings> settings = openSection(section);
    TemplateOptions options;
    // The fallback is the member's own default, so a missing Service key leaves "Template Ground".
    options.service = readText(*settings, "Service", options.service);
    options.rates = readText(*settings, "Rates", options.rates);
    options.transitTime = readText(*settings, "TransitTime", options.transitTime);
    return options;
}

void TemplateOptions::write(const std::string& section) const
{
    const std::unique_ptr<QSettings> settings = openSection(section);
    settings->setValue(QStringLiteral("Service"), QString::fromStdString(service));
    settings->setValue(QStringLiteral("Rates"), QString::fromStdString(rates));
    // The values reach the file when the QSettings is destroyed at the end of this scope.
    settings->setValue(QStringLiteral("TransitTime"), QString::fromStdString(transitTime));
}
