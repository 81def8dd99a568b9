#pragma once

#include "cli/CliArguments.h"
#include "cli/GrabbedBoxes.h"
#include <quotera/rate_query.h>

#include <QString>

#include <string>

// Turns the parcel of the command line into the request of a RateQuery, with the same
// arithmetic as the window's form.
//
// The form works in one unit system at a time; the command line lets each value carry its own
// unit. One form is filled, in the weight's system, and encoded once; a size in the other system
// goes into its box converted so that it still encodes as the form would encode it in its own
// unit's mode: "1.5kg" with "10in" gives 1500 g and 254 mm. Grams have no box on the form and
// are already the record's unit: a fraction of a gram is cut.
class ParcelEncoder
{
public:
    // country: the chosen entry of the country list. homePostCode and homeCountry: the settings
    // "OZip" and "OCountry" as a query record takes them. Returns false with a one-line reason
    // naming the option when a value cannot be read or does not fit the record.
    static bool encode(const CliArguments& arguments, const std::string& country,
                       const std::string& homePostCode, const std::string& homeCountry,
                       RateQuery* query, QString* error);
    // The same, taking each value the command line does not give from the boxes --grab filled
    // (none when grabbed is null).
    static bool encode(const CliArguments& arguments, const GrabbedBoxes* grabbed,
                       const std::string& country, const std::string& homePostCode,
                       const std::string& homeCountry, RateQuery* query, QString* error);
};
