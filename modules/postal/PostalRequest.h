#pragma once

#include <cstdint>
#include <string>

// One request address to a postal calculator, assembled key by key. Values go in as they are;
// only spaces are turned into '+' when the address is finished, as the calculators expect.
class PostalRequest
{
public:
    // address: "http://host/path?" up to the first key.
    explicit PostalRequest(std::string address) : m_text(std::move(address)) {}

    PostalRequest& add(const char* key, const std::string& value);
    PostalRequest& addWhole(const char* key, std::int64_t value);
    // Amounts and inches, in the six-digit general format.
    PostalRequest& addGeneral(const char* key, double value);
    PostalRequest& addLiteral(const char* text);

    // The finished address, whole however long: a cut address would ask the calculator
    // something else.
    std::string finished() const;

private:
    std::string m_text;
};

// url for a quote's link field: empty when it does not fit there, since a cut link would show
// another page.
std::string WholeLinkOrEmpty(const std::string& url);
