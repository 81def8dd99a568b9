#pragma once

#include <quotera/rate_query.h>

#include <string>
#include <vector>

// The parcels every module is asked about: from 1 g to 70 kg, tiny and huge sizes, at home and
// abroad, post codes a form would never send, declared values of nothing and of a fortune. Sent
// from the same home address every time.
class ParcelMatrix
{
public:
    struct Parcel
    {
        std::string name;
        RateQuery request;
    };

    static std::vector<Parcel> parcels();
    // An ordinary parcel at home, for the checks that need one lookup that surely goes out.
    static Parcel ordinary();
};
