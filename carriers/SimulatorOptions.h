#pragma once

#include <string>

enum class FaultMode
{
    None,
    Empty,
    Status500,
    Reset,
    Stall,
    Huge,
    Garbage
};

// The command line of quotera-carriers.
struct SimulatorOptions
{
    int port = 0;
    int delayMs = 0;
    FaultMode fault = FaultMode::None;
    // Only requests for this path misbehave; empty: every request.
    std::string faultPath;
    std::string logPath;
    std::string versionText = "1.0.8";
    // Amounts of a thousand and more written as "1,234.56".
    bool thousandsSeparators = false;

    // False (with a message in error) for an unknown option or a bad value.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
