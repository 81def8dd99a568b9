#pragma once

#include <string>

// The module's options, kept in Quotera's settings file in the section named after the module
// file's title ("Template" for Template.rqm), beside the program's own settings. The page file
// and the module read and write them through this one class.
struct TemplateOptions
{
    static constexpr const char* kDefaultService = "Template Ground";
    static constexpr const char* kDefaultRates = "500:3.90 2000:6.50 10000:12.00 30000:24.00";

    std::string service = kDefaultService;
    std::string rates = kDefaultRates;
    std::string transitTime = "2-4 Days";

    static TemplateOptions read(const std::string& section);
    void write(const std::string& section) const;
};
