#pragma once

#include <string>

class SettingsSession;

// The two settings the grab reads at every grab.
struct GrabSettings
{
    bool metric = false;               // "Metric": kilograms and centimetres, else lb, oz, in
    std::string originCountry = "USA"; // "OCountry": the home country, chosen when none is found

    // As the settings store holds them now, each with its default.
    static GrabSettings read();
    // The same, from settings already open.
    static GrabSettings read(const SettingsSession& store);
};
