/*
 * Reads each of Posterna's options from the module's stored settings every time it is asked.
 * Numeric choices and on/off switches both go through readChoice, which falls back to the option's
 * default for anything out of range. The two calculator addresses come from host settings turned
 * into site addresses.
 */
#include "modules/postal/PostalOptions.h"

#include "modules/runtime/ConnectionsOption.h"
#include "modules/runtime/HostSetting.h"
#include "modules/runtime/ModuleOptions.h"
#include "settings/SiteAddress.h"

namespace {

// Only values from 0 to choiceCount-1 are kept: with "Special" stored as 7 and six choices, 0
// comes back.
std::int32_t readChoice(const char* name, std::int32_t defaultValue, std::int32_t choiceCount)
{
    const std::int32_t value = ModuleOptions::read(name, defaultValue);
    return value >= 0 && value < choiceCount ? value : defaultValue;
}

// A switch is a two-way choice, so a stored 2 or -1 reads as the switch's default, not as on.
bool readSwitch(const char* name, bool defaultValue)
{
    return readChoice(name, defaultValue ? 1 : 0, 2) != 0;
}

// An empty host gives an empty address without calling siteAddress.
std::string addressOf(const std::string& host)
{
    return host.empty() ? std::string() : siteAddress(host);
}

} // namespace

std::int32_t PostalOptions::special()
{
    return readChoice("Special", 0, 6);
}

std::int32_t PostalOptions::confirm()
{
    return readChoice("Confirm", 0, 3);
}

bool PostalOptions::restrictDelivery()
{
    return readSwitch("Restrict", false);
}

bool PostalOptions::returnReceipt()
{
    return readSwitch("Return", false);
}

std::int32_t PostalOptions::certificateOfMailing()
{
    return readChoice("COM", 0, 3);
}

bool PostalOptions::includeBoundPrintedMatter()
{
    return readSwitch("BPM", true);
}

bool PostalOptions::includeMediaMail()
{
    return readSwitch("MM", true);
}

std::int32_t PostalOptions::connections()
{
    return ConnectionsOption::read();
}

std::string PostalOptions::domesticAddress()
{
    return addressOf(HostSetting::read("DomesticHost", kDefaultDomesticHost));
}

std::string PostalOptions::internationalAddress()
{
    return addressOf(HostSetting::read("InternationalHost", kDefaultInternationalHost));
}
