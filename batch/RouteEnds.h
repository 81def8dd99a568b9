#pragma once

#include "countries/CountryList.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>

// The two ends of the request of every parcel given as options, which come from outside the
// options: the destination chosen from the country list, and the home address of the settings.
class RouteEnds
{
public:
    // The country list of the program's own folder, else the installed one.
    static QString countryFile();
    // The folders searched for it, as one text for a message.
    static QString countryFolders();
    // The entry of countries that prefix chooses, or nothing with a reason naming --to.
    static std::optional<std::string> chooseCountry(const CountryList& countries,
                                                    const QString& prefix, QString* error);
    // Why no carrier may be asked from the home address of the settings (its post code is not
    // set), or nothing.
    static std::optional<QString> homeProblem();
};
