#pragma once

#include "modules/runtime/ConnectionsOption.h"

#include <cstdint>

// The stored options that shape a rate request. The values are list positions of the options
// page; a value outside its list (a hand-edited store, or a page saved with no selection)
// sends the option's default code.
struct ParcelOptions
{
    static constexpr std::int32_t kDefaultPackage = 0;     // Your Packaging
    static constexpr std::int32_t kDefaultPickup = 3;      // One Time Pickup
    static constexpr std::int32_t kDefaultResidential = 0; // not residential

    std::int32_t package = kDefaultPackage;
    std::int32_t pickup = kDefaultPickup;
    std::int32_t residential = kDefaultResidential;
    // "Connections": see ConnectionsOption.
    std::int32_t connections = ConnectionsOption::kDefault;

    // Reads "Package", "Pickup", "Residential" and "Connections" afresh from this module's
    // settings.
    static ParcelOptions read();

    // The codes the carrier's form takes for these values.
    const char* containerCode() const;
    const char* pickupCode() const;
    const char* residentialWord() const;
};
