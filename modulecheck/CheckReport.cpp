/*
 * Prints one module's check results to standard output, flushing after every line so the lines
 * already written stay there even if a later check kills the process. heading() names the module
 * and its path first. pass(), fail() and skip() each count their verdict and print one indented
 * line. summary() closes with the totals and returns whether nothing failed.
 */
#include "modulecheck/CheckReport.h"

#include <cstdio>

namespace {

// Enough to name the fault; a module that breaks every rule would otherwise fill the screen.
constexpr std::size_t kMostDetails = 8;

} // namespace

CheckReport::CheckReport(std::string moduleName) : m_moduleName(std::move(moduleName)) {}

void CheckReport::heading(const std::string& path) const
{
    std::printf("%s (%s)\n", m_moduleName.c_str(), path.c_str());
    std::fflush(stdout);
}

void CheckReport::pass(const std::string& check, const std::string& seen)
{
    ++m_passed;
    line("PASS", check, seen);
}

void CheckReport::fail(const std::string& check, const std::string& why,
                       const std::vector<std::string>& details)
{
    ++m_failed;
    line("FAIL", check, why);
    // At most kMostDetails (8) details are printed: with 11 details, 8 lines follow and then "and
    // 3 more".
    for (std::size_t index = 0; index < details.size() && index < kMostDetails; ++index)
        std::printf("        %s\n", details[index].c_str());
    if (details.size() > kMostDetails)
        std::printf("        and %zu more\n", details.size() - kMostDetails);
    std::fflush(stdout);
}

void CheckReport::skip(const std::string& check, const std::string& why)
{
    ++m_skipped;
    line("SKIP", check, why);
}

bool CheckReport::summary() const
{
    // Skipped checks are counted in the total only for the FAILED line; the all-passed line shows
    // just the passed count.
    const int checks = m_passed + m_failed + m_skipped;
    if (m_failed == 0)
        std::printf("%s: passed all %d checks", m_moduleName.c_str(), m_passed);
    else
        std::printf("%s: FAILED %d of %d checks", m_moduleName.c_str(), m_failed, checks);
    if (m_skipped > 0)
        std::printf(" (%d skipped)", m_skipped);
    std::printf("\n\n");
    std::fflush(stdout);
    return m_failed == 0;
}

void CheckReport::line(const char* verdict, const std::string& check, const std::string& text) const
{
    std::printf("  %s  %s: %s\n", verdict, check.c_str(), text.c_str());
    std::fflush(stdout);
}
