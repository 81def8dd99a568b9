#pragma once

#include <QString>
#include <QStringList>

// Where the program looks for what it reads and keeps what it writes. Two layouts are served:
// the portable one (everything in one folder, started from there) and the installed one (the
// program in <prefix>/bin, modules, the country list and the help pages in folders found
// relative to it, the user's own files under the per-user data folder).
//
// The search lists put the current directory first, so a shop's own files there win.
class DataLocations
{
public:
    // programFolder: the folder of the running program; the installed folders are found from it.
    // Empty: no installed folders, only the current directory and the user's folders.
    explicit DataLocations(QString programFolder);
    // For the running program: the folder of its executable.
    static DataLocations ofThisProgram();

    // Where carrier modules are looked for, in order: the current directory, the installed
    // module folder, the user's module folder.
    QStringList moduleFolders() const;
    // Empty without a program folder.
    QString installedModuleFolder() const;
    // <user data folder>/modules: where a user adds a carrier module of their own.
    static QString userModuleFolder();

    // Where the country list and the help pages are looked for: the current directory, then the
    // installed share folder.
    QStringList shareFolders() const;
    // Empty without a program folder.
    QString installedShareFolder() const;
    // The first of shareFolders() that holds relativePath; the current directory when none does.
    QString folderHolding(const QString& relativePath) const;
    // relativePath in folderHolding(relativePath).
    QString sharedFile(const QString& relativePath) const;

    // The per-user data folder (QStandardPaths::AppDataLocation of "Kelvane Software"/"Quotera").
    // Sets those names as the application's if they are not yet; call it first on the main thread.
    static QString userDataFolder();
    // "Quotera.dat" in the current directory when that holds a carrier module (the portable
    // layout), else in the user data folder.
    static QString recentItemsFile();
    // Makes the folder a file goes into; true when it exists afterwards.
    static bool makeFolderFor(const QString& filePath);

private:
    QString m_programFolder;
};
