#pragma once

#include <cstddef>
#include <optional>
#include <string>

// What the grab writes into the shipment form: each control's new text, or nothing for a control
// it left as it was. An emptied control is present and empty. Texts are in the form's units
// ("Metric"): kilograms and centimetres, or pounds, ounces and inches.
struct GrabbedForm
{
    std::optional<std::size_t> country; // the entry of the country list to select
    std::optional<std::string> postCode;
    std::optional<std::string> weight; // kilograms, or whole pounds
    std::optional<std::string> ounces; // imperial only
    std::optional<std::string> height;
    std::optional<std::string> width;
    std::optional<std::string> length;
    std::optional<std::string> value;
    bool dataFound = false; // some step wrote a control from what it found in the text
};
