#include "settings/SettingsStore.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

const QString kOrganization = QStringLiteral("Kelvane Software");
const QString kApplication = QStringLiteral("Quotera");

QSettings openStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kApplication);
}

// The files the store reads, found as the store finds them, without opening it: opening it
// reads them. None where the store is no file.
QStringList storeFiles()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {folder + QLatin1Char('/') + kOrganization + QLatin1Char('/') + kApplication +
                QStringLiteral(".conf"),
            folder + QLatin1Char('/') + kOrganization + QStringLiteral(".conf")};
#else
    return {};
#endif
}

// The store reads a whole file when it opens: a pipe in a file's place would block it, a link
// to an endless device would never end. Then the store is left alone.
bool storeIsSafeToOpen()
{
    for (const QString& path : storeFiles()) {
        const QFileInfo file(path);
        if (file.exists() && !file.isFile())
            return false;
    }
    return true;
}

QString keyOf(const QString& section, const QString& name)
{
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}

QVariant readValue(const QString& section, const QString& name)
{
    if (!storeIsSafeToOpen())
        return QVariant();
    return openStore().value(keyOf(section, name));
}

void writeValue(const QString& section, const QString& name, const QVariant& value)
{
    if (storeIsSafeToOpen())
        openStore().setValue(keyOf(section, name), value);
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
    writeValue(section, name, value);
}

void SettingsStore::writeText(const QString& section, const QString& name, const QString& text)
{
    writeValue(section, name, text);
}

void SettingsStore::writeBytes(const QString& section, const QString& name, const QByteArray& bytes)
{
    writeValue(section, name, bytes);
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
    const QStringList files = storeFiles();
    return files.isEmpty() ? openStore().fileName() : files.front();
}

QString SettingsStore::readProblem()
{
    for (const QString& path : storeFiles()) {
        const QFileInfo file(path);
        if (file.exists() && !file.isFile())
            return QStringLiteral("the settings file %1 cannot be read").arg(path);
    }
    const QSettings store = openStore();
    const QString path = store.fileName();
    if (store.status() == QSettings::AccessError)
        return QStringLiteral("the settings file %1 cannot be read").arg(path);
    if (store.status() == QSettings::FormatError)
        return QStringLiteral("the settings file %1 is not in a form that can be read").arg(path);
    return QString();
}
