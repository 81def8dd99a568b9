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
    // Each request waits up to this much more, by a fixed function of its target and body, so
    // that requests for different parcels take different times and the same one always the same.
    int delayJitterMs = 0;
    FaultMode fault = FaultMode::None;
    // Only requests for this path misbehave; empty: every request.
    std::string faultPath;
    std::string logPath;
    std::string versionText = "1.0.8";
    // With both: TLS with this certificate chain and private key (PEM files).
    std::string tlsCertificate;
    std::string tlsKey;
    // Nonempty: every request is answered with a redirect to this address followed by the
    // request's own path and query, with this status.
    std::string redirectTo;
    int redirectStatus = 301;
    // Amounts of a thousand and more written as "1,234.56".
    bool thousandsSeparators = false;

    // False (with a message in error) for an unknown option or a bad value.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
