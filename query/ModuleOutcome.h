#pragma once

#include <QString>

#include <cstdint>

// What became of one module file in one query run, so the program can tell the user why a
// carrier gave nothing.
struct ModuleOutcome
{
    enum class Status
    {
        Ran,             // QueryShipRate was called; result holds what it returned (0 if it threw)
        Disabled,        // "Enabled" is 0 in the module's section; not loaded
        NotLoadable,     // not a library, or one that fails to load
        NoQueryShipRate, // loaded, but without the QueryShipRate export
    };

    QString fileTitle;
    QString folder; // where the module file was found
    Status status = Status::Ran;
    std::int32_t result = 0; // QueryShipRate's return value, when it ran
    int quoteCount = 0;      // quotes reported, counted by whoever received them
    QString detail;          // the loader's message, or why a run ended early
    QString note;            // the module's own LastQueryNote after QueryShipRate, if it has one
    bool finished = false;   // Ran: its QueryShipRate has returned (or its worker never started)
    bool cancelled = false;  // Ran: the run was cancelled before this module had finished
};
