#include "cli/CliRun.h"

#include "cli/AlignedTextTable.h"
#include "cli/CliArguments.h"
#include "cli/CountryList.h"
#include "cli/GrabbedBoxes.h"
#include "cli/OrderTextSource.h"
#include "cli/ParcelEncoder.h"
#include "cli/ReportingModules.h"
#include "cli/RowOrder.h"
#include "cli/ShownParcel.h"
#include "export/PlainTextTable.h"
#include "export/QuoteDataWriter.h"
#include "grab/ClipboardGrab.h"
#include "query/FormValues.h"
#include "query/OutcomeText.h"
#include "query/QueryRun.h"
#include "query/ResultsTable.h"
#include "settings/SettingsStore.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace {

const QString kCountryFile = QStringLiteral("Country.txt");

// False, with errno telling why, when not every byte reached the stream's file.
bool write(std::FILE* stream, const QByteArray& bytes)
{
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
    return std::fflush(stream) == 0 && written;
}

void say(std::FILE* err, const QString& message)
{
    write(err, (QStringLiteral("quotera-cli: ") + message + QLatin1Char('\n')).toUtf8());
}

std::optional<std::string> chosenCountry(const QString& prefix, QString* error)
{
    const CountryList countries = CountryList::readFile(kCountryFile);
    if (countries.entries().empty()) {
        *error = QStringLiteral("--to: no country list: %1 is missing or empty in the current "
                                "directory")
                     .arg(kCountryFile);
        return std::nullopt;
    }
    const CountryEntry* entry = countries.findByPrefix(prefix);
    if (!entry) {
        *error =
            QStringLiteral("--to: no entry of %1 begins with \"%2\"").arg(kCountryFile, prefix);
        return std::nullopt;
    }
    return entry->name.toStdString();
}

// The order text of --grab and what the grab put into the form, with the settings and the
// country list the window would use.
struct GrabbedOrder
{
    CountryList countries;
    GrabSettings settings;
    GrabbedForm form;
};

std::optional<GrabbedOrder> grabOrder(const QString& path, QString* error)
{
    const std::optional<QByteArray> text = OrderTextSource::read(path, error);
    if (!text)
        return std::nullopt;
    GrabbedOrder order{CountryList::readFile(kCountryFile), GrabSettings::read(), {}};
    order.form =
        ClipboardGrab(order.countries)
            .run(std::string_view(text->constData(), static_cast<std::size_t>(text->size())),
                 order.settings);
    return order;
}

std::optional<std::string> destination(const CliArguments& arguments, const GrabbedOrder* order,
                                       QString* error)
{
    if (!order || !arguments.country.isEmpty())
        return chosenCountry(arguments.country, error);
    if (order->form.country)
        return order->countries.entries()[*order->form.country].name.toStdString();
    *error = QStringLiteral("--grab: the form has no country: %1 in the current directory lists "
                            "neither the one found nor the home country; give --to")
                 .arg(kCountryFile);
    return std::nullopt;
}

// Names what the order text left empty and no option gave.
QString incompleteParcel(const CliArguments& arguments, const GrabbedBoxes* grabbed)
{
    QString reason = QStringLiteral("invalid parcel: the weight and the three dimensions must each "
                                    "come to at least 1 g or 1 mm");
    if (!grabbed)
        return reason;
    const std::pair<const char*, const QString*> options[] = {
        {"weight", &arguments.weight},
        {"length", &arguments.length},
        {"height", &arguments.height},
        {"width", &arguments.width},
    };
    QStringList missing;
    for (const QString& box : grabbed->emptyBoxes()) {
        for (const auto& [name, given] : options) {
            if (box == QLatin1String(name) && given->isEmpty())
                missing.append(box);
        }
    }
    if (!missing.isEmpty())
        reason +=
            QStringLiteral("; the order text gives no %1").arg(missing.join(QStringLiteral(", ")));
    return reason;
}

std::optional<RateQuery> request(const CliArguments& arguments, const GrabbedOrder* order,
                                 QString* error)
{
    const std::optional<std::string> country = destination(arguments, order, error);
    if (!country)
        return std::nullopt;
    // A query record takes the home country with an empty default, unlike the settings pages.
    const std::string homePostCode =
        SettingsStore::readText(QString(), QStringLiteral("OZip")).toStdString();
    const std::string homeCountry =
        SettingsStore::readText(QString(), QStringLiteral("OCountry")).toStdString();
    const std::optional<GrabbedBoxes> grabbed =
        order ? std::optional<GrabbedBoxes>(std::in_place, order->form, order->settings.metric)
              : std::nullopt;
    RateQuery query;
    if (!ParcelEncoder::encode(arguments, grabbed ? &*grabbed : nullptr, *country, homePostCode,
                               homeCountry, &query, error))
        return std::nullopt;
    if (!IsCompleteRequest(query)) {
        *error = incompleteParcel(arguments, grabbed ? &*grabbed : nullptr);
        return std::nullopt;
    }
    return query;
}

QByteArray formatted(const std::vector<ResultRow>& rows, CliArguments::Format format)
{
    switch (format) {
    case CliArguments::Format::Csv:
        return QuoteDataWriter::csv(rows);
    case CliArguments::Format::Json:
        return QuoteDataWriter::json(rows);
    case CliArguments::Format::Plain:
        return PlainTextTable::table(rows, QStringLiteral("\n")).toUtf8();
    case CliArguments::Format::Text:
        break;
    }
    return AlignedTextTable::table(rows).toUtf8();
}

QByteArray shownParcel(const GrabbedOrder& order, CliArguments::Format format)
{
    return format == CliArguments::Format::Json ? ShownParcel::json(order.form, order.countries)
                                                : ShownParcel::lines(order.form, order.countries);
}

// A script must not take a cut or missing table for the answer.
int outputFailed(std::FILE* err)
{
    const int error = errno;
    say(err, QStringLiteral("cannot write the output: %1")
                 .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO))));
    return CliRun::OutputError;
}

void reportSettings(std::FILE* err)
{
    const QString problem = SettingsStore::readProblem();
    if (!problem.isEmpty())
        say(err, problem + QStringLiteral("; every setting takes its default"));
}

void reportModules(const QueryRun& run, std::FILE* err)
{
    const std::vector<ModuleOutcome> outcomes = run.outcomes();
    if (outcomes.empty())
        say(err, QStringLiteral("no carrier module (*.rqm) in the current directory"));
    for (const ModuleOutcome& outcome : outcomes)
        say(err, OutcomeText::fullLine(outcome));
}

} // namespace

int CliRun::run(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    QString error;
    const std::optional<CliArguments> parsed = CliArguments::parse(arguments, &error);
    if (!parsed) {
        say(err, error + QStringLiteral(" (see --help)"));
        return UsageError;
    }
    if (parsed->help)
        return write(out, CliArguments::usage().toUtf8()) ? QuotesCame : outputFailed(err);
    if (parsed->verbose)
        reportSettings(err);
    std::optional<GrabbedOrder> order;
    if (!parsed->grabFile.isEmpty()) {
        order = grabOrder(parsed->grabFile, &error);
        if (!order) {
            say(err, error);
            return UsageError;
        }
    }
    if (parsed->showParcel)
        return write(out, shownParcel(*order, parsed->format)) ? QuotesCame : outputFailed(err);
    const std::optional<RateQuery> query = request(*parsed, order ? &*order : nullptr, &error);
    if (!query) {
        say(err, error);
        return UsageError;
    }

    ResultsTable table;
    const ReportingModules reporting(table);
    QueryRun run(table);
    if (run.start(*query) == QueryRun::StartResult::IncompleteRequest) {
        say(err, QStringLiteral("invalid parcel"));
        return UsageError;
    }
    run.waitForFinished();
    if (parsed->verbose)
        reportModules(run, err);

    const std::vector<ResultRow> rows =
        RowOrder::arranged(table.snapshot(), reporting.titles(), parsed->sortKey);
    if (!write(out, formatted(rows, parsed->format)))
        return outputFailed(err);
    if (rows.empty()) {
        say(err, QStringLiteral("no quote came%1")
                     .arg(parsed->verbose ? QString() : QStringLiteral(" (see --verbose)")));
        return NoQuote;
    }
    return QuotesCame;
}
