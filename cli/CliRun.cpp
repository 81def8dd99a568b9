/*
 * Runs one quotera-cli call from its arguments to an exit status. Help, version and --batch return
 * early. Otherwise the parcel comes from a stored item or from the options, which a grabbed order
 * text may fill in, and it must pass the parcel, home and script checks before any carrier is
 * asked. ReportingModules and QueryRun share one ResultsTable, whose snapshot is arranged, written
 * to out and then judged for NoQuote. Messages go to err through say, and a failed write to out
 * becomes OutputError.
 */
#include "cli/CliRun.h"

#include "batch/GrabbedBoxes.h"
#include "batch/ParcelEncoder.h"
#include "batch/ParcelRequest.h"
#include "batch/ReportingModules.h"
#include "batch/RowOrder.h"
#include "batch/RunNotes.h"
#include "batch/UnitsParser.h"
#include "cli/BatchRun.h"
#include "cli/CliArguments.h"
#include "cli/OrderTextSource.h"
#include "cli/ShownParcel.h"
#include "countries/CountryList.h"
#include "countries/CountryNames.h"
#include "countries/PostCodeFit.h"
#include "export/AlignedTextTable.h"
#include "export/ExportSource.h"
#include "export/LinksExport.h"
#include "export/PlainTextTable.h"
#include "export/QuoteDataWriter.h"
#include "export/ScriptExport.h"
#include "export/TableExport.h"
#include "grab/ClipboardGrab.h"
#include "locations/DataLocations.h"
#include "query/QueryRun.h"
#include "query/ResultsTable.h"
#include "recent/RecentItems.h"
#include "record/CarrierText.h"
#include "record/FormCheck.h"
#include "record/FormValues.h"
#include "settings/HomeRecord.h"
#include "settings/SettingsStore.h"
#include "update/VersionText.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// False, with errno telling why, when not every byte reached the stream's file.
bool write(std::FILE* stream, const QByteArray& bytes)
{
    // errno is cleared so that outputFailed can tell a failure that set errno from one that did
    // not.
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
    // The flush is evaluated first, so buffered bytes are pushed out even after a short write.
    return std::fflush(stream) == 0 && written;
}

void say(std::FILE* err, const QString& message)
{
    // The result of write is ignored here: a message that cannot be written is simply lost.
    write(err, (QStringLiteral("quotera-cli: ") + message + QLatin1Char('\n')).toUtf8());
}

std::optional<std::string> chosenCountry(const QString& prefix, QString* error)
{
    // The country file is read afresh on every call. Which entry the prefix picks, and the message
    // when none fits, come from ParcelRequest::chooseCountry.
    return ParcelRequest::chooseCountry(CountryList::readFile(ParcelRequest::countryFile()), prefix,
                                        error);
}

QString unknownItem(const QString& name, const RecentItems& items)
{
    // Each stored name is quoted, so items "Box" and "Mug" end the message with (stored: "Box",
    // "Mug"); with no items it ends with (stored: none).
    QStringList names;
    for (const RateQuery& item : items.items())
        names << QStringLiteral("\"%1\"").arg(QString::fromStdString(item.itemName));
    return QStringLiteral("--item: no parcel is stored as \"%1\" in Quotera.dat; give --weight "
                          "and the sizes to store it (stored: %2)")
        .arg(name, names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")));
}

// The stored parcel as it was remembered, in grams and millimetres, so that asking again never
// drifts by a unit's rounding; what is given on the command line replaces the stored address
// and value.
std::optional<RateQuery> storedRequest(const CliArguments& arguments, const RecentItems& items,
                                       QString* error)
{
    // Reached only through reusesItem(), which needs item to be set, so the dereference has a
    // value.
    const RateQuery* item = items.find(arguments.item->toStdString());
    if (!item) {
        *error = unknownItem(*arguments.item, items);
        return std::nullopt;
    }
    RateQuery query = *item;
    // Drops whatever answer was stored with the item, so the new run starts with no quote.
    query.quote = RateQuote();
    const RateQuery home = homeRecord();
    // The origin is always the current home record, not the one stored with the item.
    query.fromPostCode = home.fromPostCode;
    query.fromCountry = home.fromCountry;
    // Only options that were given replace stored values; empty ones keep what the item had.
    if (!arguments.country.isEmpty()) {
        const std::optional<std::string> country = chosenCountry(arguments.country, error);
        if (!country)
            return std::nullopt;
        query.toCountry = *country;
    }
    if (!arguments.postCode.isEmpty())
        query.toPostCode = arguments.postCode.toStdString();
    if (!arguments.value.isEmpty()) {
        QString reason;
        const std::optional<double> value = UnitsParser::parseAmount(arguments.value, &reason);
        if (!value) {
            *error = QStringLiteral("--value: ") + reason;
            return std::nullopt;
        }
        query.declaredValue = *value;
    }
    // The swap comes after the overrides so that the typed address lands on the origin side.
    // Example: home US 10001 with --to Canada --zip K1A gives from Canada K1A, to US 10001.
    if (arguments.typedIsOrigin) {
        std::swap(query.toCountry, query.fromCountry);
        std::swap(query.toPostCode, query.fromPostCode);
    }
    return query;
}

// The order text of --grab and what the grab put into the form, with the settings and the
// country list the window would use.
struct GrabbedOrder
{
    // The grab's country is an index into these entries, so the list has to travel with the form
    // it was grabbed against.
    CountryList countries;
    GrabSettings settings;
    GrabbedForm form;
};

std::optional<GrabbedOrder> grabOrder(const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes = OrderTextSource::read(path, error);
    if (!bytes)
        return std::nullopt;
    // As the window grabs copied text: UTF-8, here from bytes read by the rule for carrier text.
    const QByteArray text = CarrierText::decode(*bytes).toUtf8();
    GrabbedOrder order{
        CountryList::readFile(ParcelRequest::countryFile()), GrabSettings::read(), {}};
    // The grab is given the list held in the struct, so destination later indexes the same entries
    // the grab saw.
    order.form = ClipboardGrab(order.countries)
                     .run(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                          order.settings);
    return order;
}

std::optional<std::string> destination(const CliArguments& arguments, const GrabbedOrder* order,
                                       QString* error)
{
    // An explicit --to wins over the grabbed country. Without --grab, chooseCountry gets --to as
    // given, even when it is empty.
    if (!order || !arguments.country.isEmpty())
        return chosenCountry(arguments.country, error);
    if (order->form.country)
        return order->countries.entries()[*order->form.country].name.toStdString();
    *error = QStringLiteral("--grab: the form has no country: %1 lists neither the one found "
                            "nor the home country; give --to")
                 .arg(QDir::toNativeSeparators(ParcelRequest::countryFile()));
    return std::nullopt;
}

// Names what the order text left empty and no option gave.
QString incompleteParcel(const CliArguments& arguments, const GrabbedBoxes* grabbed)
{
    QString reason = QStringLiteral("invalid parcel: the weight and the three dimensions must each "
                                    "come to at least 1 g or 1 mm");
    // Without a grab only the general rule is given; with one, it also names the boxes that
    // nothing filled.
    if (!grabbed)
        return reason;
    const std::pair<const char*, const QString*> options[] = {
        {"weight", &arguments.weight},
        {"length", &arguments.length},
        {"height", &arguments.height},
        {"width", &arguments.width},
    };
    QStringList missing;
    // The order follows emptyBoxes: weight, length, height, width. Example: the grab left weight
    // and width empty and --weight was given, so the message adds "; the order text gives no
    // width".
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

// As the window's form refuses it: a code its country's pattern does not take whole.
bool typedPostCodeFits(const RateQuery& query, bool typedIsOrigin, QString* error)
{
    // Only the side the user typed is checked: the origin when typedIsOrigin is set, otherwise the
    // destination.
    const QString code =
        QString::fromStdString(typedIsOrigin ? query.fromPostCode : query.toPostCode);
    const QString country =
        QString::fromStdString(typedIsOrigin ? query.fromCountry : query.toCountry);
    if (code.isEmpty())
        return true;
    const CountryList countries = CountryList::readFile(ParcelRequest::countryFile());
    const CountryEntry* entry = CountryNames(countries).find(country);
    // A country missing from the list has no pattern to test against, so its code passes.
    if (!entry || PostCodeFit::fits(*entry, code))
        return true;
    *error = QStringLiteral("--zip: \"%1\" is not a post code of %2").arg(code, country);
    return false;
}

std::optional<RateQuery> typedRequest(const CliArguments& arguments, const GrabbedOrder* order,
                                      QString* error)
{
    const std::optional<std::string> country = destination(arguments, order, error);
    if (!country)
        return std::nullopt;
    const RateQuery home = homeRecord();
    // The boxes are read in the units the grab settings name, metric or imperial.
    const std::optional<GrabbedBoxes> grabbed =
        order ? std::optional<GrabbedBoxes>(std::in_place, order->form, order->settings.metric)
              : std::nullopt;
    RateQuery query;
    // The encoder merges the options with the grabbed boxes and the home origin; the message on
    // failure is its own.
    if (!ParcelEncoder::encode(arguments, grabbed ? &*grabbed : nullptr, *country,
                               home.fromPostCode, home.fromCountry, &query, error))
        return std::nullopt;
    // Completeness is tested before the post code, so a parcel without a weight is reported as
    // that, not as a post code problem.
    if (!IsCompleteRequest(query)) {
        *error = incompleteParcel(arguments, grabbed ? &*grabbed : nullptr);
        return std::nullopt;
    }
    if (!typedPostCodeFits(query, arguments.typedIsOrigin, error))
        return std::nullopt;
    // With the name set, the recent-item hook in run stores the parcel under it.
    if (arguments.item)
        query.itemName = arguments.item->toStdString();
    return query;
}

std::optional<RateQuery> request(const CliArguments& arguments, const GrabbedOrder* order,
                                 const RecentItems& items, QString* error)
{
    // --item alone means reuse; --item with a weight, a size or --grab means store under that
    // name.
    return arguments.reusesItem() ? storedRequest(arguments, items, error)
                                  : typedRequest(arguments, order, error);
}

// The text block each of the window's copy buttons would put on the clipboard for these rows;
// empty where that copy has none.
QByteArray clipboardText(const std::vector<ResultRow>& rows, const RateQuery& query,
                         CliArguments::Format format)
{
    // The current time goes to the exporters with the rows, the query and the export settings.
    const ExportSource source{rows, query, ExportSettings::read(), std::time(nullptr)};
    std::optional<QByteArray> text;
    if (format == CliArguments::Format::Html)
        text = TableExport::build(source, true).text;
    else if (format == CliArguments::Format::Links)
        text = LinksExport::build(source, false).text;
    else
        text = ScriptExport::build(source).text;
    // Empty when the chosen builder gives no text.
    return text.value_or(QByteArray());
}

QByteArray formatted(const std::vector<ResultRow>& rows, const RateQuery& query,
                     CliArguments::Format format)
{
    // Text, and any value not listed, falls through to the aligned table after the switch.
    switch (format) {
    case CliArguments::Format::Csv:
        return QuoteDataWriter::csv(rows);
    case CliArguments::Format::Json:
        return QuoteDataWriter::json(rows);
    case CliArguments::Format::Plain:
        return PlainTextTable::table(rows, QStringLiteral("\n")).toUtf8();
    case CliArguments::Format::Html:
    case CliArguments::Format::Links:
    case CliArguments::Format::Script:
        return clipboardText(rows, query, format);
    case CliArguments::Format::Text:
        break;
    }
    return AlignedTextTable::table(rows).toUtf8();
}

QByteArray shownParcel(const GrabbedOrder& order, CliArguments::Format format)
{
    // Json gives the form as JSON; every other format gives lines.
    return format == CliArguments::Format::Json ? ShownParcel::json(order.form, order.countries)
                                                : ShownParcel::lines(order.form, order.countries);
}

// A script must not take a cut or missing table for the answer.
int outputFailed(std::FILE* err)
{
    // errno is copied before say can change it. When a short write left errno at 0, EIO is
    // reported instead.
    const int error = errno;
    say(err, QStringLiteral("cannot write the output: %1")
                 .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO))));
    return CliRun::OutputError;
}

void reportSettings(std::FILE* err)
{
    const QString problem = SettingsStore::readProblem();
    // A non-empty problem means the stored settings could not be read.
    if (!problem.isEmpty())
        say(err, problem + QStringLiteral("; every setting takes its default"));
}

void sayEach(std::FILE* err, const QStringList& lines)
{
    for (const QString& line : lines)
        say(err, line);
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
    // Help and version are checked before any file is read, and success returns QuotesCame.
    if (parsed->help)
        return write(out, CliArguments::usage().toUtf8()) ? QuotesCame : outputFailed(err);
    if (parsed->version)
        return write(out, QByteArray::fromStdString(versionLine() + '\n')) ? QuotesCame
                                                                           : outputFailed(err);
    // --batch handles everything else itself, including its own reporting.
    if (!parsed->batchFile.isEmpty())
        return BatchRun::run(*parsed, out, err);
    if (parsed->verbose)
        reportSettings(err);
    std::optional<GrabbedOrder> order;
    if (!parsed->grabFile.isEmpty()) {
        // The order text is read before --show-parcel is checked, because that option prints what
        // the grab found.
        order = grabOrder(parsed->grabFile, &error);
        if (!order) {
            say(err, error);
            return UsageError;
        }
    }
    if (parsed->showParcel)
        return write(out, shownParcel(*order, parsed->format)) ? QuotesCame : outputFailed(err);
    RecentItems items(DataLocations::ofThisProgram().recentItemsFile());
    // The items file is loaded only with --item, either to look up the stored parcel or so that
    // remember adds to what is already there.
    if (parsed->item)
        items.load();
    const std::optional<RateQuery> query =
        request(*parsed, order ? &*order : nullptr, items, &error);
    if (!query) {
        say(err, error);
        return UsageError;
    }
    // The home record is checked after the parcel, so a parcel error is reported first.
    if (const std::optional<QString> home = ParcelRequest::homeProblem()) {
        say(err, *home);
        return UsageError;
    }
    // As the window refuses the copy: no carrier is asked for a form that cannot be made.
    if (parsed->format == CliArguments::Format::Script && !ScriptExport::isAvailable(*query)) {
        say(err, ScriptExport::kUsaOnlyMessage);
        return UsageError;
    }

    ResultsTable table;
    // The reporting object is built on the table before the run, and its titles later guide how
    // the rows are arranged.
    const ReportingModules reporting(table);
    QueryRun run(table);
    // items is declared before run, so it outlives the hook that refers to it. A failure to
    // remember is only a warning and does not change the exit status.
    if (parsed->item)
        run.setRecentItemHook([&items, err](const RateQuery& request) {
            DataLocations::makeFolderFor(items.path());
            const QString failure = items.remember(request).failure;
            if (!failure.isEmpty())
                say(err, QStringLiteral("warning: ") + failure);
        });
    // The run can still refuse a request that it finds incomplete.
    if (run.start(*query) == QueryRun::StartResult::IncompleteRequest) {
        say(err, QStringLiteral("invalid parcel"));
        return UsageError;
    }
    // Blocks until every module has answered, so the snapshot below is whole.
    run.waitForFinished();
    if (parsed->verbose)
        sayEach(err, RunNotes::modules(run.outcomes()));

    const std::vector<ResultRow> rows =
        RowOrder::arranged(table.snapshot(), reporting.titles(), parsed->sortKey);
    sayEach(err, RunNotes::unknownInsurance(rows));
    // The output is written even with no rows, so a script still gets whatever the format prints
    // for an empty table before NoQuote is returned.
    if (!write(out, formatted(rows, *query, parsed->format)))
        return outputFailed(err);
    if (rows.empty()) {
        // The hint to use --verbose appears only when it was not already given.
        say(err, QStringLiteral("no quote came%1")
                     .arg(parsed->verbose ? QString() : QStringLiteral(" (see --verbose)")));
        return NoQuote;
    }
    return QuotesCame;
}
