#pragma once

#include <cstdint>
#include <string>

// A carrier request's query string or form body, assembled key by key as the carrier's own form
// would send it. Values go in form-encoded; their spaces, like those of the start text, become
// "+" when the request is finished, as the carriers expect.
class FormRequest
{
public:
    // start: what comes before the first key, such as "http://host/path?"; empty for a body.
    explicit FormRequest(std::string start = std::string()) : m_text(std::move(start)) {}

    // key as the request writes it, with its "&" and "=" ("&DZ="), then the encoded value.
    FormRequest& add(const char* key, const std::string& value);
    FormRequest& addWhole(const char* key, std::int64_t value);
    // Amounts and inches, in the six-digit general format.
    FormRequest& addGeneral(const char* key, double value);
    // text as it stands: keys, and values already in the carrier's own encoding.
    FormRequest& addLiteral(const char* text);

    // The finished request, whole however long: a cut request would ask the carrier something
    // else.
    std::string finished() const;

    // text with "&", "=", "+", "%" and "#" percent-encoded, so that a postal code, a country name
    // or a text from a carrier's page can neither add nor split a field, nor turn into other text
    // at the carrier; every other byte stays as it is. The record's texts are C texts to the
    // carriers, so nothing after a NUL is taken.
    static std::string encodeValue(const std::string& text);

private:
    std::string m_text;
};
