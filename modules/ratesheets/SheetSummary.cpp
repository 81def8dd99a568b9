/*
 * Turns a folder's sheet files into the options page's rows, in the folder's order. Each row has a
 * ready sheet's service and zone names, or a failed sheet's problem.
 */
#include "modules/ratesheets/SheetSummary.h"

#include "modules/ratesheets/SheetShelf.h"

namespace {

// The problem as it reads without the file name before it.
std::string stateOf(const std::string& problem)
{
    if (problem.rfind(": ", 0) == 0)
        return problem.substr(2);
    if (problem.rfind(' ', 0) == 0)
        return problem.substr(1);
    return problem;
}

} // namespace

std::vector<SheetSummary> SheetSummary::of(const SheetFolder& folder)
{
    std::vector<SheetSummary> summaries;
    for (const SheetFile& file : folder.files) {
        SheetSummary summary;
        summary.fileName = file.fileName;
        summary.ready = file.sheet != nullptr;
        summary.state = summary.ready ? "ready" : stateOf(file.problem);
        if (file.sheet) {
            summary.service = file.sheet->serviceName();
            for (const RateSheet::Zone& zone : file.sheet->zones)
                summary.zones += (summary.zones.empty() ? "" : ", ") + zone.name;
        }
        summaries.push_back(std::move(summary));
    }
    return summaries;
}
