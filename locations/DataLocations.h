#pragma once

#include <QString>
#include <QStringList>

// Where the program looks for what it reads and keeps what it writes. Two layouts are served:
// the portable one (the program, its modules and its files in one folder, as build/bin or an
// unpacked folder) and the installed one (the program in <prefix>/bin, modules, the country list
// and the help pages in folders found relative to it, the user's own files under the per-user
// data folder).
//
// Only folders the user chose are searched: the program's own, the installed ones and the user's.
// The current directory never is, so a folder a program is merely started from (a download
// folder) cannot slip code or data into it.
class DataLocations
{
public:
    // programFolder: the folder of the running program; the installed folders are found from it.
    // Empty: no program or installed folders, only the user's.
    explicit DataLocations(QString programFolder);
    // For the running program: the folder of its executable, or the one placed by
    // placeThisProgramIn().
    static DataLocations ofThisProgram();
    // Stands in for the executable's folder in ofThisProgram() until called again with an empty
    // text. For a program that cannot be moved where its files are (a test binary). Call it on
    // the main thread before any run starts.
    static void placeThisProgramIn(const QString& folder);

    // The program's own folder when it holds a carrier module (the portable layout), else empty.
    QString portableFolder() const;

    // Where carrier modules are looked for, in order: the portable folder (when there is one),
    // the installed module folder, the user's module folder.
    QStringList moduleFolders() const;
    // Empty without a program folder.
    QString installedModuleFolder() const;
    // <user data folder>/modules: where a user adds a carrier module of their own.
    static QString userModuleFolder();

    // Where the country list and the help pages are looked for: the program's own folder, then
    // the installed share folder.
    QStringList shareFolders() const;
    // Empty without a program folder.
    QString installedShareFolder() const;
    // The first of shareFolders() that holds relativePath; the program's folder when none does
    // (empty without one).
    QString folderHolding(const QString& relativePath) const;
    // relativePath in folderHolding(relativePath); empty without a program folder.
    QString sharedFile(const QString& relativePath) const;

    // The per-user data folder (QStandardPaths::AppDataLocation of "Kelvane Software"/"Quotera").
    // Sets those names as the application's if they are not yet; call it first on the main thread.
    static QString userDataFolder();
    // "Quotera.dat" in the portable folder when there is one, else in the user data folder.
    QString recentItemsFile() const;
    // Makes the folder a file goes into; true when it exists afterwards.
    static bool makeFolderFor(const QString& filePath);

private:
    QString m_programFolder;
};
