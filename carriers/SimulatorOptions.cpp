/*
 * Parses the simulator's command line into SimulatorOptions. Each option takes one value and --tls
 * takes two, and each value goes through a small parser that accepts it or not. The first bad
 * option stops parsing with a message in error, and --help returns the usage text the same way.
 */
#include "carriers/SimulatorOptions.h"

#include "carriers/Money.h"

#include <cstring>

namespace {

struct FaultName
{
    const char* name;
    FaultMode mode;
};

const FaultName kFaultNames[] = {
    {"none", FaultMode::None},           {"empty", FaultMode::Empty},
    {"status500", FaultMode::Status500}, {"reset", FaultMode::Reset},
    {"stall", FaultMode::Stall},         {"huge", FaultMode::Huge},
    {"garbage", FaultMode::Garbage},
};

// Names must match exactly and in lower case, so "Reset" is not accepted.
bool parseFault(const std::string& text, FaultMode& mode)
{
    for (const FaultName& fault : kFaultNames) {
        if (text == fault.name) {
            mode = fault.mode;
            return true;
        }
    }
    return false;
}

// value is left unchanged unless parseWholeNumber accepts the text within 0 and maximum.
bool parseInt(const std::string& text, int maximum, int& value)
{
    const std::optional<std::int64_t> number = parseWholeNumber(text, 0, maximum);
    if (number)
        value = static_cast<int>(*number);
    return number.has_value();
}

bool parseSwitch(const std::string& text, bool& on)
{
    if (text != "on" && text != "off")
        return false;
    on = text == "on";
    return true;
}

// Only a path starting with "/" is accepted, so an empty text is refused; faultPath stays empty
// only when the option is left out.
bool parsePath(const std::string& text, std::string& path)
{
    path = text;
    return text.rfind('/', 0) == 0;
}

// Only the five redirect statuses pass, and stoi cannot fail on any of them.
bool parseRedirectStatus(const std::string& text, int& status)
{
    for (const char* allowed : {"301", "302", "303", "307", "308"}) {
        if (text == allowed) {
            status = std::stoi(text);
            return true;
        }
    }
    return false;
}

bool parseAddress(const std::string& text, std::string& address)
{
    address = text;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

} // namespace

bool SimulatorOptions::parse(int argc, char** argv, std::string& error)
{
    for (int index = 1; index < argc; ++index) {
        const std::string option = argv[index];
        if (option == "--help" || option == "-h") {
            error = usage();
            return false;
        }
        // The check counts the values still needed. With argc 3 and --port at index 1, 1 + 1 < 3
        // leaves its value at index 2; with argc 2 the value is missing.
        const int values = option == "--tls" ? 2 : 1;
        if (index + values >= argc) {
            error = "missing value after " + option;
            return false;
        }
        const std::string value = argv[++index];
        if (option == "--tls") {
            tlsCertificate = value;
            tlsKey = argv[++index];
            continue;
        }
        bool ok = true;
        if (option == "--port")
            ok = parseInt(value, 65535, port);
        else if (option == "--delay-ms")
            ok = parseInt(value, 600000, delayMs);
        else if (option == "--delay-jitter-ms")
            ok = parseInt(value, 600000, delayJitterMs);
        else if (option == "--fault")
            ok = parseFault(value, fault);
        else if (option == "--fault-path")
            ok = parsePath(value, faultPath);
        else if (option == "--log")
            logPath = value;
        else if (option == "--version-text")
            versionText = value;
        else if (option == "--redirect-to")
            ok = parseAddress(value, redirectTo);
        else if (option == "--redirect-status")
            ok = parseRedirectStatus(value, redirectStatus);
        else if (option == "--thousands-separators")
            ok = parseSwitch(value, thousandsSeparators);
        else
            ok = false;
        // Any option not listed above, and any listed one given a value its parser refuses, ends
        // parsing with both shown.
        if (!ok) {
            error = "bad option or value: " + option + " " + value;
            return false;
        }
    }
    return true;
}

const char* SimulatorOptions::usage()
{
    return "usage: quotera-carriers [--port N] [--delay-ms N] [--delay-jitter-ms N] [--log FILE]\n"
           "                        [--fault none|empty|status500|reset|stall|huge|garbage]\n"
           "                        [--fault-path PATH]\n"
           "                        [--version-text TEXT]\n"
           "                        [--tls CERTIFICATE KEY]\n"
           "                        [--redirect-to URL] [--redirect-status 301|302|303|307|308]\n"
           "                        [--thousands-separators on|off]\n";
}
