/*
 * Builds a calculator request address by appending keys and values to its starting text, then
 * turns spaces into '+' when it is finished.
 */
#include "modules/postal/PostalRequest.h"

#include "modules/postal/PostalUnits.h"
#include "modules/runtime/WebPage.h"
#include "query/rate_query.h"

// Nothing is put between key and value, so any separator or '=' has to be part of key itself.
PostalRequest& PostalRequest::add(const char* key, const std::string& value)
{
    m_text += key;
    // The record's texts are C texts to the calculators: anything after a NUL is not sent.
    m_text += value.c_str();
    return *this;
}

PostalRequest& PostalRequest::addWhole(const char* key, std::int64_t value)
{
    return add(key, std::to_string(value));
}

PostalRequest& PostalRequest::addGeneral(const char* key, double value)
{
    return add(key, PostalUnits::general(value));
}

PostalRequest& PostalRequest::addLiteral(const char* text)
{
    m_text += text;
    return *this;
}

std::string PostalRequest::finished() const
{
    std::string text = m_text;
    ReplaceChar(text, ' ', '+');
    return text;
}

// Only a url strictly shorter than RateQuote::kLinkText is kept; one of exactly that length also
// comes back empty.
std::string WholeLinkOrEmpty(const std::string& url)
{
    return url.size() < static_cast<std::size_t>(RateQuote::kLinkText) ? url : std::string();
}
