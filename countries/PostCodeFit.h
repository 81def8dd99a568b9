#pragma once

#include "countries/CountryList.h"

#include <QString>

// Whether a typed post code is one its country's pattern takes whole: "1234567890" is no zip
// code of the USA, though its pattern finds five digits in a longer text. A country without a
// pattern, or with one that does not compile, takes any code: the list is the user's to edit.
class PostCodeFit
{
public:
    static bool fits(const CountryEntry& entry, const QString& postCode);
};
