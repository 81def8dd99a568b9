/*
 * Finds the sheet folder and converts the switched-off list between its stored form, names joined
 * by "/", and a vector; sheetsOff undoes sheetsOffOption for non-empty names.
 */
#include "modules/ratesheets/SheetOptions.h"

#include <QDir>
#include <QStandardPaths>

std::string SheetOptions::defaultFolder()
{
    // The program's own data folder, named here without touching the application's names,
    // which belong to the program that loaded the module.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("Kelvane Software/Quotera/ratesheets")).toStdString();
}

std::string SheetOptions::folderOf(const std::string& option)
{
    return option.empty() ? defaultFolder() : option;
}

std::vector<std::string> SheetOptions::sheetsOff(const std::string& option)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // Empty pieces are dropped: "a.csv//b.csv/" gives "a.csv" and "b.csv", and an empty option
    // gives none.
    while (start <= option.size()) {
        // Without a further "/", find gives npos and end becomes the size, so start then moves
        // past the size and the loop ends.
        const std::size_t end = std::min(option.find('/', start), option.size());
        if (end > start)
            names.push_back(option.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string SheetOptions::sheetsOffOption(const std::vector<std::string>& fileNames)
{
    std::string option;
    for (const std::string& name : fileNames)
        option += (option.empty() ? "" : "/") + name;
    return option;
}
