/*
 * Runs an order list from the command line. It opens the list named by --batch and reads its
 * header against the column settings, which are the Metric setting plus any --columns mapping. It
 * then checks the home address, counts the orders, and hands the reader and the resolved columns
 * to a BatchSession that a BatchWriter drives to the end. Every problem found before quoting
 * begins is said on err and returns CliRun::UsageError. Once the writer runs, its status is the
 * result.
 */
#include "cli/BatchRun.h"

#include "batch/BatchColumns.h"
#include "batch/BatchCsvReader.h"
#include "batch/BatchHeader.h"
#include "batch/BatchInput.h"
#include "batch/BatchSession.h"
#include "batch/RouteEnds.h"
#include "cli/BatchProgress.h"
#include "cli/BatchWriter.h"
#include "cli/CliRun.h"
#include "grab/GrabSettings.h"
#include "settings/SettingsStore.h"

#include <memory>

namespace {

BatchOutput::Format outputFormat(CliArguments::Format format)
{
    switch (format) {
    case CliArguments::Format::Json:
        return BatchOutput::Format::Json;
    case CliArguments::Format::Text:
        return BatchOutput::Format::Text;
    default:
        return BatchOutput::Format::Csv; // the parser takes no other format with --batch
    }
}

} // namespace

int BatchRun::run(const CliArguments& arguments, std::FILE* out, std::FILE* err)
{
    // Each message goes through a fresh BatchProgress given false where the writer passes whether
    // err is a terminal, so these early messages are said before any progress line exists.
    const auto say = [err](const QString& message) { BatchProgress(err, false).say(message); };
    if (arguments.verbose) {
        const QString problem = SettingsStore::readProblem();
        if (!problem.isEmpty())
            say(problem + QStringLiteral("; every setting takes its default"));
    }
    QString error;
    // On failure open returns null and leaves its reason in error; the same string is reused by
    // the later steps.
    const std::unique_ptr<BatchInput> input = BatchInput::open(arguments.batchFile, &error);
    if (!input) {
        say(error);
        return CliRun::UsageError;
    }
    BatchCsvReader reader(input->fill());
    BatchColumns::Settings columnSettings;
    // The Metric setting gives the unit of a bare number whose header names none.
    columnSettings.metric = GrabSettings::read().metric;
    if (!arguments.columns.isEmpty()) {
        std::optional<BatchColumns::Mapping> mapping =
            BatchColumns::mappingFrom(arguments.columns, &error);
        // A malformed --columns text stops the run before any row is read.
        if (!mapping) {
            say(QStringLiteral("--batch: ") + error);
            return CliRun::UsageError;
        }
        columnSettings.mapping = std::move(*mapping);
    }
    QStringList ignored;
    std::optional<BatchColumns> columns =
        BatchHeader::read(reader, input->shownName(), columnSettings, &ignored, &error);
    if (!columns) {
        say(QStringLiteral("--batch: ") + error);
        return CliRun::UsageError;
    }
    if (const std::optional<QString> home = RouteEnds::homeProblem()) {
        say(*home);
        return CliRun::UsageError;
    }
    // Counted once the header is known to be sound: counting reads the whole list.
    const long total = input->countOrders();
    // Said only after every check has passed, so a list that is refused is not also warned about.
    if (!ignored.isEmpty())
        say(QStringLiteral("--batch: ignoring the columns %1")
                .arg(ignored.join(QStringLiteral(", "))));
    // The reader stays shared: the session reads rows from it and the writer later asks whether it
    // failed before its end.
    BatchSession session(arguments.batchOptions(), reader, std::move(*columns));
    return BatchWriter(session, outputFormat(arguments.format), out, err, input->shownName(),
                       reader, total)
        .run();
}
