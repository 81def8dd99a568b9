/*
 * Matches country names from rate sheets against the program's country list without regard to
 * case. The constructor keys each list name by its Unicode case folding, find folds the asked name
 * the same way, and listFile locates the list file. Where two list names fold alike, emplace keeps
 * the first.
 */
#include "modules/ratesheets/SheetCountries.h"

#include "countries/CountryList.h"
#include "locations/DataLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

namespace {

const QString kListName = QStringLiteral("Country.txt");

std::string folded(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .toCaseFolded()
        .toStdString();
}

QString thisLibraryFolder()
{
    Dl_info info{};
    // dladdr on a function of this library gives the path of the loaded library file rather than
    // the program's; on failure the empty folder returned is passed over by listFile.
    if (dladdr(reinterpret_cast<void*>(&folded), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

SheetCountries::SheetCountries(const CountryList& list)
{
    for (const CountryEntry& entry : list.entries())
        m_names.emplace(folded(entry.name.toStdString()), entry.name.toStdString());
}

std::optional<std::string> SheetCountries::find(std::string_view name) const
{
    const auto found = m_names.find(folded(name));
    if (found == m_names.end())
        return std::nullopt;
    return found->second;
}

std::string SheetCountries::spelled(std::string_view name) const
{
    return find(name).value_or(std::string(name));
}

std::string SheetCountries::listFile()
{
    const DataLocations locations = DataLocations::ofThisProgram();
    QStringList folders = locations.shareFolders();
    folders << thisLibraryFolder();
    // The share folders are tried first, then this library's folder; when no copy is found, the
    // shared file's path is returned anyway.
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(kListName);
        if (!folder.isEmpty() && QFileInfo(path).isFile())
            return path.toStdString();
    }
    return locations.sharedFile(kListName).toStdString();
}
