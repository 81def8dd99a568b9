#pragma once

#include <string>

// What kind of network an IP address (as text, IPv4 or IPv6) belongs to, for the rule that a
// redirect from the public internet may not lead into the user's own machine or network.
class AddressKind
{
public:
    // "a loopback address", "a link-local address" or "a private address" (including carrier-grade
    // NAT and IPv6 unique local addresses); empty for a public address. An IPv4 address written
    // as IPv6 ("::ffff:10.0.0.1") counts as the IPv4 one; 0.0.0.0/8 and "::" reach this machine
    // and count as loopback. Text that is no address counts as private: nothing is known of it.
    static std::string nonPublicKind(const std::string& address);

    static bool isPublic(const std::string& address) { return nonPublicKind(address).empty(); }
};
