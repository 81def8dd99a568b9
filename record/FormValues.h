#pragma once

#include <quotera/rate_query.h>

#include <string>

// The parcel as the user typed it, in the form's units.
struct FormValues
{
    bool metric = false;
    // Metric: kilograms and centimetres. Imperial: whole pounds and ounces, and inches.
    double kilograms = 0.0;
    int pounds = 0;
    int ounces = 0;
    double length = 0.0;
    double height = 0.0;
    double width = 0.0;
    double declaredValue = 0.0;
    std::string itemName;
    std::string country;        // the chosen entry of the country list
    std::string postCode;       // as typed
    bool typedIsOrigin = false; // the direction toggle: what was typed is the origin
};

// Fills the request half of query from the form: grams and millimetres cut toward zero (28.41 g
// to the ounce, 25.4 mm to the inch), the home address from the arguments, and the direction
// swap. A weight or dimension whose grams or millimetres do not fit 32 bits (or that is not a
// number) is encoded as 0, so the request is not complete. The quote slot is left as it was.
void encodeForm(const FormValues& form, const std::string& homePostCode,
                const std::string& homeCountry, RateQuery* query);

// Whether the request may be sent: a weight, three dimensions and a destination country. A
// form with a value out of range never makes a complete request.
bool isCompleteRequest(const RateQuery& query);
