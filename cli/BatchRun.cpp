#include "cli/BatchRun.h"

#include "cli/BatchColumns.h"
#include "cli/BatchCsvReader.h"
#include "cli/BatchInput.h"
#include "cli/BatchProgress.h"
#include "cli/BatchSession.h"
#include "cli/CliRun.h"
#include "grab/GrabSettings.h"
#include "query/LoadedModule.h"
#include "query/ModuleHost.h"
#include "settings/SettingsStore.h"

#include <memory>
#include <vector>

int BatchRun::run(const CliArguments& arguments, std::FILE* out, std::FILE* err)
{
    const auto say = [err](const QString& message) { BatchProgress(err, false).say(message); };
    if (arguments.verbose) {
        const QString problem = SettingsStore::readProblem();
        if (!problem.isEmpty())
            say(problem + QStringLiteral("; every setting takes its default"));
    }
    QString error;
    const std::unique_ptr<BatchInput> input = BatchInput::open(arguments.batchFile, &error);
    if (!input) {
        say(error);
        return CliRun::UsageError;
    }
    BatchCsvReader reader(input->fill());
    const std::optional<BatchCsvReader::Record> header =
        reader.next(BatchCsvReader::Overlong::StopReading);
    if (!header) {
        say(QStringLiteral("--batch: %1 has no header row naming its columns")
                .arg(input->shownName()));
        return CliRun::UsageError;
    }
    if (!header->problem.isEmpty()) {
        say(QStringLiteral("--batch: %1, line %2: the header row cannot be read: %3; nothing "
                           "after it was read")
                .arg(input->shownName())
                .arg(header->line)
                .arg(header->problem));
        return CliRun::UsageError;
    }
    // Counted once the header is known to be sound: counting reads the whole list.
    const long total = input->countOrders();
    BatchColumns::Settings columnSettings;
    columnSettings.metric = GrabSettings::read().metric;
    if (!arguments.columns.isEmpty()) {
        std::optional<BatchColumns::Mapping> mapping =
            BatchColumns::mappingFrom(arguments.columns, &error);
        if (!mapping) {
            say(QStringLiteral("--batch: ") + error);
            return CliRun::UsageError;
        }
        columnSettings.mapping = std::move(*mapping);
    }
    QStringList ignored;
    std::optional<BatchColumns> columns =
        BatchColumns::fromHeader(header->fields, columnSettings, &ignored, &error);
    if (!columns) {
        say(QStringLiteral("--batch: ") + error);
        return CliRun::UsageError;
    }
    if (!ignored.isEmpty())
        say(QStringLiteral("--batch: ignoring the columns %1")
                .arg(ignored.join(QStringLiteral(", "))));
    // Held for the whole list: every order's run finds each module already in the process.
    const std::vector<std::unique_ptr<LoadedModule>> modules =
        ModuleHost::loadEnabledModules(nullptr);
    BatchSession session(arguments, out, err, input->shownName(), reader, std::move(*columns),
                         total);
    return session.run();
}
