#pragma once

#include "carriers/Money.h"

#include <httplib.h>

#include <optional>
#include <string>

// Reads the keys of a query or form post; each reader gives nothing for a missing or malformed
// value, and remembers the first problem so the page can say why it carries no price.
class FormFields
{
public:
    explicit FormFields(const httplib::Request& request) : m_request(request) {}

    bool has(const char* key) const { return m_request.has_param(key); }
    std::optional<std::string> text(const char* key);
    std::optional<std::int64_t> whole(const char* key, std::int64_t minimum, std::int64_t maximum);
    std::optional<double> decimal(const char* key, double minimum, double maximum);
    // Marks the request as unusable with the reason shown on the page.
    void reject(const std::string& problem);

    bool ok() const { return m_problem.empty(); }
    const std::string& problem() const { return m_problem; }

private:
    const httplib::Request& m_request;
    std::string m_problem;
};
