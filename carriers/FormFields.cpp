/*
 * Reads request parameters through cpp-httplib and records why a request cannot be priced. whole
 * and decimal are built on text, so a missing key is reported once, as missing, and not also as
 * malformed. Every problem goes through reject, which keeps only the first one, so the order in
 * which a page reads its fields decides which reason it shows.
 */
#include "carriers/FormFields.h"

std::optional<std::string> FormFields::text(const char* key)
{
    if (!m_request.has_param(key)) {
        reject(std::string("the field ") + key + " is missing");
        return std::nullopt;
    }
    return m_request.get_param_value(key);
}

std::optional<std::int64_t> FormFields::whole(const char* key, std::int64_t minimum,
                                              std::int64_t maximum)
{
    const std::optional<std::string> value = text(key);
    if (!value)
        return std::nullopt;
    // A value such as "12a" gets this far and fails here.
    const std::optional<std::int64_t> number = parseWholeNumber(*value, minimum, maximum);
    if (!number)
        reject(std::string("the field ") + key + " is not a whole number in range");
    return number;
}

std::optional<double> FormFields::decimal(const char* key, double minimum, double maximum)
{
    const std::optional<std::string> value = text(key);
    if (!value)
        return std::nullopt;
    const std::optional<double> number = parseDecimal(*value, minimum, maximum);
    if (!number)
        reject(std::string("the field ") + key + " is not a number in range");
    return number;
}

void FormFields::reject(const std::string& problem)
{
    if (m_problem.empty())
        m_problem = problem;
}
