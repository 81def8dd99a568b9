/*
 * Maps the stored Parcelon options to the codes the carrier's rate form takes. read() loads each
 * option afresh from the module's settings, falling back to its default, and each code method
 * indexes its table with the stored list position.
 */
#include "modules/parcel/ParcelOptions.h"

#include "modules/runtime/ConnectionsOption.h"
#include "modules/runtime/ModuleOptions.h"

namespace {

// Indexed by the stored option value.
const char* const kContainerCodes[] = {"02", "01", "21", "03", "04", "25", "24"};
const char* const kPickupCodes[] = {"RTP", "SRR", "OCA", "OTP", "LC", "CC"};
const char* const kResidentialWords[] = {"NO", "YES"};

template <std::size_t N>
const char* codeFor(const char* const (&codes)[N], std::int32_t value, std::int32_t defaultValue)
{
    // A value outside the table uses the option's default position instead; a Pickup of 9 against
    // six codes thus sends "OTP".
    if (value < 0 || static_cast<std::size_t>(value) >= N)
        value = defaultValue;
    return codes[value];
}

} // namespace

ParcelOptions ParcelOptions::read()
{
    ParcelOptions options;
    options.package = ModuleOptions::read("Package", kDefaultPackage);
    options.pickup = ModuleOptions::read("Pickup", kDefaultPickup);
    options.residential = ModuleOptions::read("Residential", kDefaultResidential);
    options.connections = ConnectionsOption::read();
    return options;
}

const char* ParcelOptions::containerCode() const
{
    return codeFor(kContainerCodes, package, kDefaultPackage);
}

const char* ParcelOptions::pickupCode() const
{
    return codeFor(kPickupCodes, pickup, kDefaultPickup);
}

const char* ParcelOptions::residentialWord() const
{
    return codeFor(kResidentialWords, residential, kDefaultResidential);
}
