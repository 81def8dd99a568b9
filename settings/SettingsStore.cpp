/*
 * Names the per-user native settings store and wraps SettingsSession for one-off calls. Each
 * static read or write opens a whole session that reads every key, and a write is flushed when
 * that temporary session ends, so reads and writes that belong together are better made on one
 * session. files() lists the store's files only where the store is a file the program can check,
 * and fileProblem and readProblem check those files before anything is read.
 */
#include "settings/SettingsStore.h"

#include "settings/SettingsSession.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kOrganization = QStringLiteral("Kelvane Software");
const QString kApplication = QStringLiteral("Quotera");

} // namespace

std::unique_ptr<QSettings> SettingsStore::open()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganization,
                                       kApplication);
}

QStringList SettingsStore::files()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // On these systems the native format is an INI file under the generic config folder: the
    // application's own file comes first, then the organization-wide file the store falls back to.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {folder + QLatin1Char('/') + kOrganization + QLatin1Char('/') + kApplication +
                QStringLiteral(".conf"),
            folder + QLatin1Char('/') + kOrganization + QStringLiteral(".conf")};
#else
    // No file is listed on other systems, so the type and size checks and the handling of
    // unreadable lines are skipped there.
    return {};
#endif
}

std::int32_t SettingsStore::readInt(const QString& section, const QString& name,
                                    std::int32_t defaultValue)
{
    return SettingsSession().readInt(section, name, defaultValue);
}

QString SettingsStore::readText(const QString& section, const QString& name,
                                const QString& defaultValue)
{
    return SettingsSession().readText(section, name, defaultValue);
}

std::optional<QByteArray> SettingsStore::readBytes(const QString& section, const QString& name)
{
    return SettingsSession().readBytes(section, name);
}

void SettingsStore::writeInt(const QString& section, const QString& name, std::int32_t value)
{
    SettingsSession().writeInt(section, name, value);
}

void SettingsStore::writeText(const QString& section, const QString& name, const QString& text)
{
    SettingsSession().writeText(section, name, text);
}

void SettingsStore::writeBytes(const QString& section, const QString& name, const QByteArray& bytes)
{
    SettingsSession().writeBytes(section, name, bytes);
}

double SettingsStore::readFee()
{
    return SettingsSession().readFee();
}

void SettingsStore::writeFee(double fee)
{
    SettingsSession().writeFee(fee);
}

QString SettingsStore::location()
{
    const QStringList paths = files();
    // Without a listed file, this is the store's own name for itself, which on Windows is a
    // registry path.
    return paths.isEmpty() ? open()->fileName() : paths.front();
}

SettingsStore::FileProblem SettingsStore::fileProblem(const QString& path)
{
    const QFileInfo file(path);
    // A file that does not exist yet is no problem, because the store creates it on its first
    // write.
    if (!file.exists())
        return FileProblem::None;
    if (!file.isFile())
        return FileProblem::NotAFile;
    return file.size() > kMaxFileBytes ? FileProblem::TooLarge : FileProblem::None;
}

QString SettingsStore::readProblem()
{
    for (const QString& path : files()) {
        switch (fileProblem(path)) {
        case FileProblem::None:
            break;
        case FileProblem::NotAFile:
            return QStringLiteral("the settings file %1 cannot be read").arg(path);
        case FileProblem::TooLarge:
            return QStringLiteral("the settings file %1 is larger than 1 MiB and is neither read "
                                  "nor written")
                .arg(path);
        }
    }
    // The store is opened only after every listed file has passed, so it does not block on a pipe
    // or read a file that is too large.
    const std::unique_ptr<QSettings> store = open();
    const QString path = store->fileName();
    if (store->status() == QSettings::AccessError)
        return QStringLiteral("the settings file %1 cannot be read").arg(path);
    if (store->status() == QSettings::FormatError)
        return QStringLiteral("the settings file %1 is not in a form that can be read").arg(path);
    return QString();
}
