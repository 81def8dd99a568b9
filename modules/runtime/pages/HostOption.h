#pragma once

#include <string>
#include <utility>

struct PageOptionAccess;

// One carrier host setting of a module ("DomesticHost", say) as its options page edits it: read
// when the page is made, written when the page stores its options, and only when it was
// changed, so a setting never set keeps following the module's default.
class HostOption
{
public:
    // caption: what the address is for, in the user's words ("Domestic rates calculator").
    HostOption(const char* name, const char* caption, const char* defaultValue);

    void read(const PageOptionAccess& options);
    void write(const PageOptionAccess& options) const;

    const char* name() const { return m_name; }
    const char* caption() const { return m_caption; }
    const std::string& defaultValue() const { return m_default; }
    const std::string& value() const { return m_value; }
    void setValue(std::string value) { m_value = std::move(value); }

private:
    const char* m_name;
    const char* m_caption;
    std::string m_default;
    std::string m_read;
    std::string m_value;
};
