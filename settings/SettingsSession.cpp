#include "settings/SettingsSession.h"

#include "settings/SettingsStore.h"

#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The store reads a whole file when it opens: a pipe in a file's place would block it, a link
// to an endless device would never end, a huge file would take the program's memory and time on
// every read. Then the store is left alone.
bool storeIsSafeToOpen()
{
    for (const QString& path : SettingsStore::files()) {
        if (SettingsStore::fileProblem(path) != SettingsStore::FileProblem::None)
            return false;
    }
    return true;
}

QString keyOf(const QString& section, const QString& name)
{
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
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

SettingsSession::SettingsSession()
{
    if (!storeIsSafeToOpen())
        return;
    const QStringList files = SettingsStore::files();
    if (!files.isEmpty())
        m_unreadable = UnreadableLines::find(files.front());
    m_store = SettingsStore::open();
    const QStringList keys = m_store->allKeys();
    for (const QString& key : keys)
        m_values.insert(key, m_store->value(key));
    m_unreadable.noteValuesRead(m_values);
}

// Closing the store writes what the session changed, in one go; what nobody changed then gets its
// own bytes back.
SettingsSession::~SettingsSession()
{
    if (!m_store)
        return;
    m_store.reset();
    if (m_wrote && !m_unreadable.isEmpty())
        m_unreadable.restore(SettingsStore::files().front(), m_values);
}
SettingsSession::SettingsSession(SettingsSession&&) noexcept = default;
SettingsSession& SettingsSession::operator=(SettingsSession&&) noexcept = default;

QVariant SettingsSession::value(const QString& section, const QString& name) const
{
    return m_values.value(keyOf(section, name));
}

void SettingsSession::write(const QString& section, const QString& name, const QVariant& value)
{
    if (!m_store)
        return;
    const QString key = keyOf(section, name);
    m_store->setValue(key, value);
    m_wrote = true;
    m_values.insert(key, value);
}

std::int32_t SettingsSession::readInt(const QString& section, const QString& name,
                                      std::int32_t defaultValue) const
{
    return asInt32(value(section, name)).value_or(defaultValue);
}

QString SettingsSession::readText(const QString& section, const QString& name,
                                  const QString& defaultValue) const
{
    const QVariant text = value(section, name);
    return text.typeId() == QMetaType::QString ? text.toString() : defaultValue;
}

std::optional<QByteArray> SettingsSession::readBytes(const QString& section,
                                                     const QString& name) const
{
    const QVariant bytes = value(section, name);
    if (bytes.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return bytes.toByteArray();
}

double SettingsSession::readFee() const
{
    const std::optional<QByteArray> bytes = readBytes(QString(), QStringLiteral("Fee"));
    double fee = 0.0;
    if (bytes && bytes->size() >= static_cast<qsizetype>(sizeof fee))
        std::memcpy(&fee, bytes->constData(), sizeof fee);
    // Added to every quote: NaN or infinity would wipe out every total.
    return std::isfinite(fee) ? fee : 0.0;
}

void SettingsSession::writeInt(const QString& section, const QString& name, std::int32_t value)
{
    write(section, name, value);
}

void SettingsSession::writeText(const QString& section, const QString& name, const QString& text)
{
    write(section, name, text);
}

void SettingsSession::writeBytes(const QString& section, const QString& name,
                                 const QByteArray& bytes)
{
    write(section, name, bytes);
}

void SettingsSession::writeFee(double fee)
{
    writeBytes(QString(), QStringLiteral("Fee"),
               QByteArray(reinterpret_cast<const char*>(&fee), sizeof fee));
}
