/*
 * Sorts an address text by parsing it with inet_pton, first as IPv4, then as IPv6. The numeric
 * address is tested against fixed network prefixes, and the first matching group gives the label.
 * No match gives an empty string.
 */
#include "web/AddressKind.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

const char* const kLoopback = "a loopback address";
const char* const kLinkLocal = "a link-local address";
const char* const kPrivate = "a private address";

std::string ipv4Kind(std::uint32_t address)
{
    const auto within = [address](std::uint32_t network, int bits) {
        // The mask keeps the top bits of the address; zero bits is handled apart because shifting
        // a 32-bit value by 32 is undefined.
        const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
        return (address & mask) == network;
    };
    if (within(0x7F000000, 8) || within(0x00000000, 8))
        return kLoopback;
    if (within(0xA9FE0000, 16))
        return kLinkLocal;
    if (within(0x0A000000, 8) || within(0xAC100000, 12) || within(0xC0A80000, 16) ||
        within(0x64400000, 10))
        return kPrivate;
    return std::string();
}

std::string ipv6Kind(const std::array<unsigned char, 16>& bytes)
{
    static const unsigned char kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    // An IPv4-mapped address (ten zero bytes, then two 0xFF) is judged by its last four bytes,
    // joined into one host-order number.
    if (std::memcmp(bytes.data(), kMappedPrefix, sizeof kMappedPrefix) == 0)
        return ipv4Kind(std::uint32_t{bytes[12]} << 24 | std::uint32_t{bytes[13]} << 16 |
                        std::uint32_t{bytes[14]} << 8 | bytes[15]);
    bool zeroUpTo15 = true;
    for (std::size_t i = 0; i < 15; ++i)
        zeroUpTo15 = zeroUpTo15 && bytes[i] == 0;
    if (zeroUpTo15 && bytes[15] <= 1)
        return kLoopback; // "::1", and "::", which reaches this machine
    // fe80::/10: the first byte is 0xFE and the top two bits of the second are 10.
    if (bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80)
        return kLinkLocal;
    if ((bytes[0] & 0xFE) == 0xFC)
        return kPrivate;
    return std::string();
}

} // namespace

std::string AddressKind::nonPublicKind(const std::string& address)
{
    in_addr ipv4{};
    // ntohl turns the address into host order, so the prefixes above compare as plain numbers.
    if (inet_pton(AF_INET, address.c_str(), &ipv4) == 1)
        return ipv4Kind(ntohl(ipv4.s_addr));
    std::array<unsigned char, 16> ipv6{};
    if (inet_pton(AF_INET6, address.c_str(), ipv6.data()) == 1)
        return ipv6Kind(ipv6);
    return kPrivate;
}
