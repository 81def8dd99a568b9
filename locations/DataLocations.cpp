#include "locations/DataLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kOrganization = QStringLiteral("Kelvane Software");
const QString kProgram = QStringLiteral("Quotera");

QString currentFolder()
{
    return QDir::currentPath();
}

QString below(const QString& folder, const QString& relativePath)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + relativePath);
}

// Installed folders are known only from the program's own folder; without one they drop out.
QStringList withoutEmpty(QStringList folders)
{
    folders.removeAll(QString());
    return folders;
}

} // namespace

DataLocations::DataLocations(QString programFolder) : m_programFolder(std::move(programFolder)) {}

DataLocations DataLocations::ofThisProgram()
{
    // Code run outside a program object (a test's) has no program folder to go from.
    return DataLocations(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : QString());
}

QStringList DataLocations::moduleFolders() const
{
    return withoutEmpty({currentFolder(), installedModuleFolder(), userModuleFolder()});
}

QString DataLocations::installedModuleFolder() const
{
    if (m_programFolder.isEmpty())
        return QString();
    return below(m_programFolder, QStringLiteral(QUOTERA_MODULE_DIR_FROM_BIN));
}

QString DataLocations::userModuleFolder()
{
    return below(userDataFolder(), QStringLiteral("modules"));
}

QStringList DataLocations::shareFolders() const
{
    return withoutEmpty({currentFolder(), installedShareFolder()});
}

QString DataLocations::installedShareFolder() const
{
    if (m_programFolder.isEmpty())
        return QString();
    return below(m_programFolder, QStringLiteral(QUOTERA_SHARE_DIR_FROM_BIN));
}

QString DataLocations::folderHolding(const QString& relativePath) const
{
    const QStringList folders = shareFolders();
    for (const QString& folder : folders) {
        if (QFileInfo::exists(below(folder, relativePath)))
            return folder;
    }
    return folders.front();
}

QString DataLocations::sharedFile(const QString& relativePath) const
{
    return below(folderHolding(relativePath), relativePath);
}

QString DataLocations::userDataFolder()
{
    // Set here rather than trusted to every program's start: the window, the command line and
    // the tests must all name the same folder. Only the first call of a program writes them.
    if (QCoreApplication::organizationName() != kOrganization)
        QCoreApplication::setOrganizationName(kOrganization);
    if (QCoreApplication::applicationName() != kProgram)
        QCoreApplication::setApplicationName(kProgram);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DataLocations::recentItemsFile()
{
    const QString name = QStringLiteral("Quotera.dat");
    const QDir current(currentFolder());
    const bool portable =
        !current.entryList({QStringLiteral("*.rqm")}, QDir::Files | QDir::NoDotAndDotDot).isEmpty();
    return portable ? current.absoluteFilePath(name) : below(userDataFolder(), name);
}

bool DataLocations::makeFolderFor(const QString& filePath)
{
    return QDir().mkpath(QFileInfo(filePath).absolutePath());
}
