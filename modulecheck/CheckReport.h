#pragma once

#include <string>
#include <vector>

// The checker's lines for one module: one per check, "PASS", "FAIL" or "SKIP" with the check's
// name and what was seen, further lines for the details, and the module's summary at the end.
// Written to standard output as they come, so a module that takes the process down still leaves
// the lines before.
class CheckReport
{
public:
    explicit CheckReport(std::string moduleName);

    void heading(const std::string& path) const;
    void pass(const std::string& check, const std::string& seen);
    void fail(const std::string& check, const std::string& why,
              const std::vector<std::string>& details = {});
    void skip(const std::string& check, const std::string& why);
    // "Name.rqm: passed all 8 checks" or "Name.rqm: FAILED 2 of 8 checks"; true when none failed.
    bool summary() const;

private:
    void line(const char* verdict, const std::string& check, const std::string& text) const;

    std::string m_moduleName;
    int m_passed = 0;
    int m_failed = 0;
    int m_skipped = 0;
};
