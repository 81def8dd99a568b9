#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* kDefaultDomesticHost = "domestic.posterna.example";
inline constexpr const char* kDefaultInternationalHost = "international.posterna.example";

// Posterna's options as the lookups use them, read afresh at each use. A stored value outside
// an option's range counts as that option's default, so no table is ever read out of bounds.
class PostalOptions
{
public:
    static std::int32_t special();              // 0 none .. 5 return receipt
    static std::int32_t confirm();              // 0 none, 1 delivery, 2 signature
    static bool restrictDelivery();             // "Restrict"
    static bool returnReceipt();                // "Return"
    static std::int32_t certificateOfMailing(); // "COM": 0 none, 1 Form 3817, 2 Form 3877
    static bool includeBoundPrintedMatter();    // "BPM"
    static bool includeMediaMail();             // "MM"
    static std::int32_t connections();          // "Connections": see ConnectionsOption

    // The calculator's site as its host setting names it, without a path; empty when the host
    // setting is not a valid host (the lookup's note then names it), so no request is made.
    static std::string domesticAddress();
    static std::string internationalAddress();
};
