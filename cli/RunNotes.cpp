/*
 * Builds the note lines printed after a run. Each module outcome gives one line with its folder in
 * native separators, or, when there is no outcome, one line names the searched module folders
 * joined by ", ". Each result row whose insurance is unknown gives one line with its service cell
 * and reason.
 */
#include "cli/RunNotes.h"

#include "locations/DataLocations.h"
#include "query/OutcomeText.h"
#include "record/CarrierText.h"

#include <QDir>

QStringList RunNotes::modules(const std::vector<ModuleOutcome>& outcomes)
{
    QStringList lines;
    // With no outcomes the loop below adds nothing, so this line is the only one returned.
    if (outcomes.empty())
        lines.append(
            QStringLiteral("no carrier module (*.rqm) in %1")
                .arg(DataLocations::ofThisProgram().moduleFolders().join(QStringLiteral(", "))));
    for (const ModuleOutcome& outcome : outcomes)
        lines.append(OutcomeText::fullLine(outcome) +
                     QStringLiteral(" [%1]").arg(QDir::toNativeSeparators(outcome.folder)));
    return lines;
}

QStringList RunNotes::unknownInsurance(const std::vector<ResultRow>& rows)
{
    QStringList lines;
    for (const ResultRow& row : rows) {
        if (row.insuranceUnknown)
            lines.append(QStringLiteral("insurance unknown for %1: %2")
                             .arg(CarrierText::blanked(row.cells[ResultRow::ServiceColumn]),
                                  row.insuranceUnknownReason));
    }
    return lines;
}
