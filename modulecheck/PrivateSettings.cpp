/*
 * Copies every settings file into a temporary folder, points XDG_CONFIG_HOME at that folder and
 * writes the checker's Timeout there.
 */
#include "modulecheck/PrivateSettings.h"

#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

PrivateSettings::PrivateSettings(int timeoutSeconds)
{
    // With no temporary folder nothing is copied or redirected; the caller learns of it through
    // isValid().
    if (!m_dir.isValid())
        return;
    const QString userFolder =
        QFileInfo(SettingsStore::files().value(0)).absoluteDir().absolutePath();
    const QString privateFolder =
        m_dir.path() + QLatin1Char('/') + QFileInfo(userFolder).fileName();
    QDir().mkpath(privateFolder);
    for (const QString& file : SettingsStore::files()) {
        if (QFileInfo(file).isFile())
            QFile::copy(file, privateFolder + QLatin1Char('/') + QFileInfo(file).fileName());
    }
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()).constData(), 1);
    // Written after setenv, so it lands in the copy and not in the user's file.
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), timeoutSeconds);
}
