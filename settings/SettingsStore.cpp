#include "settings/SettingsStore.h"

#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

QSettings openStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("Kelvane Software"), QStringLiteral("Quotera"));
}

QString keyOf(const QString& section, const QString& name)
{
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}

QVariant readValue(const QString& section, const QString& name)
{
    return openStore().value(keyOf(section, name));
}

std::optional<std::int32_t> asInt32(const QVariant& value)
{
    bool ok = false;
    qlonglong number = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
        number = value.toString().trimmed().toLongLong(&ok, 10);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toLongLong(&ok);
        break;
    default:
        return std::nullopt;
    }
    // A registry DWORD holds 32 bits; an unsigned one above INT32_MAX reads back negative.
    if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

} // namespace

std::int32_t SettingsStore::readInt(const QString& section, const QString& name,
                                    std::int32_t defaultValue)
{
    return asInt32(readValue(section, name)).value_or(defaultValue);
}

QString SettingsStore::readText(const QString& section, const QString& name,
                                const QString& defaultValue)
{
    const QVariant value = readValue(section, name);
    return value.typeId() == QMetaType::QString ? value.toString() : defaultValue;
}

std::optional<QByteArray> SettingsStore::readBytes(const QString& section, const QString& name)
{
    const QVariant value = readValue(section, name);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void SettingsStore::writeInt(const QString& section, const QString& name, std::int32_t value)
{
    openStore().setValue(keyOf(section, name), value);
}

void SettingsStore::writeText(const QString& section, const QString& name, const QString& text)
{
    openStore().setValue(keyOf(section, name), text);
}

void SettingsStore::writeBytes(const QString& section, const QString& name, const QByteArray& bytes)
{
    openStore().setValue(keyOf(section, name), bytes);
}

double SettingsStore::readFee()
{
    const std::optional<QByteArray> bytes = readBytes(QString(), QStringLiteral("Fee"));
    double fee = 0.0;
    if (bytes && bytes->size() >= static_cast<qsizetype>(sizeof fee))
        std::memcpy(&fee, bytes->constData(), sizeof fee);
    // Added to every quote: NaN or infinity would wipe out every total.
    return std::isfinite(fee) ? fee : 0.0;
}

void SettingsStore::writeFee(double fee)
{
    writeBytes(QString(), QStringLiteral("Fee"),
               QByteArray(reinterpret_cast<const char*>(&fee), sizeof fee));
}

QString SettingsStore::location()
{
    return openStore().fileName();
}

QString SettingsStore::readProblem()
{
    const QSettings store = openStore();
    const QString path = store.fileName();
    const QFileInfo file(path);
    if (store.status() == QSettings::AccessError || (file.exists() && !file.isFile()))
        return QStringLiteral("the settings file %1 cannot be read").arg(path);
    if (store.status() == QSettings::FormatError)
        return QStringLiteral("the settings file %1 is not in a form that can be read").arg(path);
    return QString();
}
