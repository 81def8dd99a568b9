/*
 * Finds the country list in the program's shared folders and picks the destination entry by
 * prefix, with error messages that name --to.
 */
#include "batch/ParcelRequest.h"

#include "locations/DataLocations.h"

namespace {

const QString kCountryFile = QStringLiteral("Country.txt");

} // namespace

QString ParcelRequest::countryFile()
{
    return DataLocations::ofThisProgram().sharedFile(kCountryFile);
}

QString ParcelRequest::countryFolders()
{
    return DataLocations::ofThisProgram().shareFolders().join(QStringLiteral(" and "));
}

std::optional<std::string> ParcelRequest::chooseCountry(const CountryList& countries,
                                                        const QString& prefix, QString* error)
{
    // An empty list is reported apart from a failed match, naming the folders searched.
    if (countries.entries().empty()) {
        *error = QStringLiteral("--to: no country list: %1 is missing or empty in %2")
                     .arg(kCountryFile, countryFolders());
        return std::nullopt;
    }
    const CountryEntry* entry = countries.findByPrefix(prefix);
    if (!entry) {
        *error =
            QStringLiteral("--to: no entry of %1 begins with \"%2\"").arg(kCountryFile, prefix);
        return std::nullopt;
    }
    // Returns the entry's full name, not the prefix that was typed.
    return entry->name.toStdString();
}
