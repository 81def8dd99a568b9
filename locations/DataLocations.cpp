#include "locations/DataLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace {

const QString kOrganization = QStringLiteral("Kelvane Software");
const QString kProgram = QStringLiteral("Quotera");

std::mutex g_placedProgramMutex;
QString g_placedProgramFolder;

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

bool holdsModule(const QString& folder)
{
    // The same pattern, case ignored, by which the host lists a folder's modules.
    return !QDir(folder)
                .entryList({QStringLiteral("*.rqm")}, QDir::Files | QDir::NoDotAndDotDot)
                .isEmpty();
}

} // namespace

DataLocations::DataLocations(QString programFolder) : m_programFolder(std::move(programFolder)) {}

DataLocations DataLocations::ofThisProgram()
{
    {
        std::lock_guard lock(g_placedProgramMutex);
        if (!g_placedProgramFolder.isEmpty())
            return DataLocations(g_placedProgramFolder);
    }
    // Code run outside a program object (a test's) has no program folder to go from.
    return DataLocations(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : QString());
}

void DataLocations::placeThisProgramIn(const QString& folder)
{
    std::lock_guard lock(g_placedProgramMutex);
    g_placedProgramFolder = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString DataLocations::portableFolder() const
{
    if (m_programFolder.isEmpty() || !holdsModule(m_programFolder))
        return QString();
    return QDir(m_programFolder).absolutePath();
}

QStringList DataLocations::moduleFolders() const
{
    return withoutEmpty({portableFolder(), installedModuleFolder(), userModuleFolder()});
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
    if (m_programFolder.isEmpty())
        return {};
    return {QDir(m_programFolder).absolutePath(), installedShareFolder()};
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
    return folders.value(0);
}

QString DataLocations::sharedFile(const QString& relativePath) const
{
    const QString folder = folderHolding(relativePath);
    return folder.isEmpty() ? QString() : below(folder, relativePath);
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

QString DataLocations::recentItemsFile() const
{
    const QString name = QStringLiteral("Quotera.dat");
    const QString portable = portableFolder();
    return below(portable.isEmpty() ? userDataFolder() : portable, name);
}

bool DataLocations::makeFolderFor(const QString& filePath)
{
    return QDir().mkpath(QFileInfo(filePath).absolutePath());
}
