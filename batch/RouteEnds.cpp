/*
 * Finds the country list in the program's shared folders and chooses the destination through
 * CountryNames. It also checks whether the home address in the settings lets a carrier be asked,
 * using the home country's post-code need from the same list.
 */
#include "batch/RouteEnds.h"

#include "countries/CountryNames.h"
#include "locations/DataLocations.h"
#include "record/FormCheck.h"
#include "settings/HomeRecord.h"

namespace {

const QString kCountryFile = QStringLiteral("Country.txt");

} // namespace

QString RouteEnds::countryFile()
{
    return DataLocations::ofThisProgram().sharedFile(kCountryFile);
}

QString RouteEnds::countryFolders()
{
    return DataLocations::ofThisProgram().shareFolders().join(QStringLiteral(" and "));
}

std::optional<std::string> RouteEnds::chooseCountry(const CountryList& countries,
                                                    const QString& prefix, QString* error)
{
    if (countries.entries().empty()) {
        *error = QStringLiteral("--to: no country list: %1 is missing or empty in %2")
                     .arg(kCountryFile, countryFolders());
        return std::nullopt;
    }
    // As the error message below tells the user, a name as the list has it, a two-letter code or
    // more of the name are accepted.
    const CountryEntry* entry = CountryNames(countries).find(prefix);
    if (!entry) {
        *error = QStringLiteral("--to: \"%2\" is no country of %1: write its name as the list has "
                                "it, its two-letter code, or more of its name")
                     .arg(kCountryFile, prefix);
        return std::nullopt;
    }
    return entry->name.toStdString();
}

std::optional<QString> RouteEnds::homeProblem()
{
    const RateQuery home = homeRecord();
    // The list is read from the file again on each call.
    const CountryList countries = CountryList::readFile(countryFile());
    return FormCheck::homeProblem(
        QString::fromStdString(home.fromPostCode),
        countries.needsPostCode(QString::fromStdString(home.fromCountry)));
}
