/*
 * Turns the command line's words into a CliArguments, or into nothing with a one-line reason in
 * error. parse walks the words once and takes both "--opt value" and "--opt=value". Flags set
 * booleans, the options of valueOptions are stored through member pointers, and --format, --sort,
 * --item and --jobs are kept as text to be checked after the walk. The format is then resolved
 * (csv by default with --batch, text otherwise), followed by the job count and the sort key. Last
 * come the combinations --batch refuses and the options a single quote needs but lacks.
 */
#include "cli/CliArguments.h"

#include <map>
#include <utility>
#include <vector>

namespace {

using Field = QString CliArguments::*;

// Member pointers let parse store any value option with one assignment; the map is built once, on
// first use.
const std::map<QString, Field>& valueOptions()
{
    static const std::map<QString, Field> options{
        {QStringLiteral("--to"), &CliArguments::country},
        {QStringLiteral("--zip"), &CliArguments::postCode},
        {QStringLiteral("--weight"), &CliArguments::weight},
        {QStringLiteral("--length"), &CliArguments::length},
        {QStringLiteral("--height"), &CliArguments::height},
        {QStringLiteral("--width"), &CliArguments::width},
        {QStringLiteral("--value"), &CliArguments::value},
        {QStringLiteral("--grab"), &CliArguments::grabFile},
        {QStringLiteral("--batch"), &CliArguments::batchFile},
        {QStringLiteral("--columns"), &CliArguments::columns},
    };
    return options;
}

// Ordered pairs rather than a map, so choices lists the names in the order they are written here.
template <typename Value> using Names = std::vector<std::pair<const char*, Value>>;

const Names<CliArguments::Format>& formatNames()
{
    static const Names<CliArguments::Format> names{
        {"text", CliArguments::Format::Text},     {"plain", CliArguments::Format::Plain},
        {"csv", CliArguments::Format::Csv},       {"json", CliArguments::Format::Json},
        {"html", CliArguments::Format::Html},     {"links", CliArguments::Format::Links},
        {"script", CliArguments::Format::Script},
    };
    return names;
}

const Names<CliArguments::SortKey>& sortKeyNames()
{
    static const Names<CliArguments::SortKey> names{
        {"total", CliArguments::SortKey::Total},
        {"ship", CliArguments::SortKey::Ship},
        {"service", CliArguments::SortKey::Service},
        {"time", CliArguments::SortKey::Time},
    };
    return names;
}

// "a, b or c".
template <typename Value> QString choices(const Names<Value>& names)
{
    // For total, ship, service and time the loop yields "total, ship, service or time"; two names
    // give "a or b" and one name stands alone.
    QString text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        text += QString::fromLatin1(names[i].first);
    }
    return text;
}

// Typed text as a reason quotes it: a control character (a line break among them) is written
// as \xNN, so the reason stays on one line and cannot pass for output of its own.
QString asTyped(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        // A tab becomes \x09 and a line separator \x2028: the hexadecimal number is padded to two
        // digits but never cut.
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            shown += QStringLiteral("\\x") +
                     QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

// The value named text, or nothing with a reason in *error.
template <typename Value>
std::optional<Value> named(const char* option, const Names<Value>& names, const QString& text,
                           QString* error)
{
    // Matching is exact and case-sensitive, so JSON is refused where json is taken.
    for (const auto& [name, value] : names) {
        if (text == QLatin1String(name))
            return value;
    }
    *error = QStringLiteral("%1 must be %2, not %3")
                 .arg(QString::fromLatin1(option), choices(names), asTyped(text));
    return std::nullopt;
}

// Returns false for any word that is not a flag, so parse goes on to treat it as a value option.
bool setFlag(CliArguments* parsed, const QString& option)
{
    if (option == QStringLiteral("--from"))
        parsed->typedIsOrigin = true;
    else if (option == QStringLiteral("--verbose"))
        parsed->verbose = true;
    else if (option == QStringLiteral("--show-parcel"))
        parsed->showParcel = true;
    else if (option == QStringLiteral("--cheapest"))
        parsed->cheapest = true;
    else if (option == QStringLiteral("--help") || option == QStringLiteral("-h"))
        parsed->help = true;
    else if (option == QStringLiteral("--version") || option == QStringLiteral("-v"))
        parsed->version = true;
    else
        return false;
    return true;
}

// --batch takes every parcel from its list and prints what a list can hold.
QString batchConflict(const CliArguments& parsed, bool formatGiven)
{
    // Without --batch only --cheapest and --columns are out of place; --jobs without --batch is
    // refused in parse.
    if (parsed.batchFile.isEmpty()) {
        if (parsed.cheapest)
            return QStringLiteral("--cheapest needs --batch");
        if (!parsed.columns.isEmpty())
            return QStringLiteral("--columns needs --batch");
        return {};
    }
    // Listed apart from valueOptions because the message needs each option's name in a fixed
    // order, and --batch, --columns are not parcel options.
    const std::pair<const char*, Field> parcelOptions[] = {
        {"--to", &CliArguments::country},    {"--zip", &CliArguments::postCode},
        {"--weight", &CliArguments::weight}, {"--length", &CliArguments::length},
        {"--height", &CliArguments::height}, {"--width", &CliArguments::width},
        {"--value", &CliArguments::value},   {"--grab", &CliArguments::grabFile},
    };
    // Only the first parcel option given is named; --grab counts too, since the list gives every
    // row its parcel.
    for (const auto& [name, field] : parcelOptions) {
        if (!(parsed.*field).isEmpty())
            return QStringLiteral("%1 cannot go with --batch, which takes every parcel from its "
                                  "list")
                .arg(QString::fromLatin1(name));
    }
    // item is tested for presence, so --item with an empty name still conflicts.
    if (parsed.item || parsed.typedIsOrigin || parsed.showParcel)
        return QStringLiteral("--item, --from and --show-parcel cannot go with --batch (the "
                              "list has a column from)");
    const bool listFormat = parsed.format == CliArguments::Format::Csv ||
                            parsed.format == CliArguments::Format::Json ||
                            parsed.format == CliArguments::Format::Text;
    // formatGiven limits the check to a typed --format; with --batch the default is csv, which
    // passes.
    if (formatGiven && !listFormat)
        return QStringLiteral("--format with --batch must be csv, json or text");
    return {};
}

std::optional<int> jobCount(const QString& text, QString* error)
{
    // toInt fails on text such as 2.5 or 3x, so those get the same message as 0 or a number above
    // kMaxJobs.
    bool isNumber = false;
    const int jobs = text.toInt(&isNumber);
    if (isNumber && jobs >= 1 && jobs <= CliArguments::kMaxJobs)
        return jobs;
    *error = QStringLiteral("--jobs must be a whole number from 1 to %1, not %2")
                 .arg(CliArguments::kMaxJobs)
                 .arg(asTyped(text));
    return std::nullopt;
}

QString missingRequired(const CliArguments& parsed)
{
    // With --batch each row brings its own parcel, so no single-parcel option is required.
    if (!parsed.batchFile.isEmpty())
        return {};
    // --show-parcel prints what --grab found, so it is refused without --grab.
    if (parsed.showParcel && parsed.grabFile.isEmpty())
        return QStringLiteral("--show-parcel needs --grab");
    // With --grab the order text may supply every field, so none is required here.
    if (!parsed.grabFile.isEmpty())
        return {};
    const std::pair<const char*, Field> required[] = {
        {"--to", &CliArguments::country},    {"--weight", &CliArguments::weight},
        {"--length", &CliArguments::length}, {"--height", &CliArguments::height},
        {"--width", &CliArguments::width},
    };
    // Only the first missing option is named: with neither --to nor --weight, the reason is "--to
    // is required". --zip and --value are never required.
    for (const auto& [name, field] : required) {
        if ((parsed.*field).isEmpty())
            return QStringLiteral("%1 is required").arg(QString::fromLatin1(name));
    }
    return {};
}

} // namespace

std::optional<CliArguments> CliArguments::parse(const QStringList& arguments, QString* error)
{
    CliArguments parsed;
    std::optional<QString> formatName;
    std::optional<QString> sortName;
    std::optional<QString> jobsText;
    for (int i = 0; i < arguments.size(); ++i) {
        QString option = arguments.at(i);
        std::optional<QString> inlineValue;
        // The split happens only at an equals sign after a leading "--", so --weight=2lb becomes
        // --weight and 2lb, while a word such as a=b is left whole.
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        if (option.startsWith(QStringLiteral("--")) && equals > 0) {
            inlineValue = option.mid(equals + 1);
            option.truncate(equals);
        }
        // A flag given a value, such as --verbose=yes, skips setFlag and falls through to the
        // unknown-option error.
        if (!inlineValue && setFlag(&parsed, option))
            continue;
        const auto field = valueOptions().find(option);
        const bool isFormat = option == QStringLiteral("--format");
        const bool isSort = option == QStringLiteral("--sort");
        const bool isItem = option == QStringLiteral("--item");
        const bool isJobs = option == QStringLiteral("--jobs");
        if (field == valueOptions().end() && !isFormat && !isSort && !isItem && !isJobs) {
            *error = QStringLiteral("unknown option %1").arg(asTyped(arguments.at(i)));
            return std::nullopt;
        }
        // A value option as the last word has nothing left to take.
        if (!inlineValue && i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(option);
            return std::nullopt;
        }
        // The next word is taken whatever it looks like, so "--to --weight 2lb" sets country to
        // --weight and then meets 2lb as an unknown option.
        const QString value = inlineValue ? *inlineValue : arguments.at(++i);
        // A repeated option keeps its last value.
        if (isFormat)
            formatName = value;
        else if (isSort)
            sortName = value;
        else if (isItem)
            parsed.item = value;
        else if (isJobs)
            jobsText = value;
        else
            parsed.*(field->second) = value;
    }
    // help and version return before any check, so --help with a bad --format still parses.
    if (parsed.help || parsed.version)
        return parsed;
    // A list run defaults to csv because batchConflict accepts only csv, json or text with
    // --batch.
    const QString defaultFormat =
        parsed.batchFile.isEmpty() ? QStringLiteral("text") : QStringLiteral("csv");
    const std::optional<Format> format =
        named("--format", formatNames(), formatName.value_or(defaultFormat), error);
    if (!format)
        return std::nullopt;
    parsed.format = *format;
    // The range is checked before --batch, so --jobs 0 alone reports the range rather than the
    // missing --batch.
    if (jobsText) {
        const std::optional<int> jobs = jobCount(*jobsText, error);
        if (!jobs)
            return std::nullopt;
        if (parsed.batchFile.isEmpty()) {
            *error = QStringLiteral("--jobs needs --batch");
            return std::nullopt;
        }
        parsed.jobs = *jobs;
    }
    if (sortName) {
        const std::optional<SortKey> sortKey = named("--sort", sortKeyNames(), *sortName, error);
        if (!sortKey)
            return std::nullopt;
        parsed.sortKey = *sortKey;
    }
    *error = batchConflict(parsed, formatName.has_value());
    // missingRequired runs only when batchConflict left error empty and reusesItem is false; error
    // is empty on success.
    if (error->isEmpty() && !parsed.reusesItem())
        *error = missingRequired(parsed);
    if (!error->isEmpty())
        return std::nullopt;
    return parsed;
}

// Any one of the four size fields counts as a parcel; country, code and value do not.
bool CliArguments::hasParcel() const
{
    return !weight.isEmpty() || !length.isEmpty() || !height.isEmpty() || !width.isEmpty();
}

// Copies only the settings a list run needs; format, file and columns are read from CliArguments
// itself.
BatchOptions CliArguments::batchOptions() const
{
    BatchOptions options;
    options.sortKey = sortKey;
    options.cheapest = cheapest;
    options.verbose = verbose;
    options.jobs = jobs;
    return options;
}

// The whole help text as one literal, synopsis first, then each option, order lists, file
// locations and exit statuses.
QString CliArguments::usage()
{
    return QStringLiteral(
        "usage: quotera-cli --to COUNTRY [--zip CODE] --weight W --length L --height H --width W\n"
        "                   [--value V] [--from] [--item NAME] [--sort total|ship|service|time]\n"
        "                   [--format text|plain|csv|json|html|links|script] [--verbose]\n"
        "       quotera-cli --grab FILE [any option above] [--show-parcel]\n"
        "       quotera-cli --item NAME [--to COUNTRY] [--zip CODE] [--value V] [--from] ...\n"
        "       quotera-cli --batch FILE [--columns C=HEADER,...] [--jobs N] [--cheapest]\n"
        "                   [--sort ...] [--format csv|json|text] [--verbose]\n"
        "       quotera-cli --demo [any option above]\n"
        "       quotera-cli --help | --version\n"
        "  --to       the entry of Country.txt named COUNTRY (any case), else the one of that\n"
        "             two-letter code or English name (US, UK, Germany), else the only entry\n"
        "             that begins with it when it is longer than three letters\n"
        "  --weight   2lb3oz, 2lb, 2.5lb (up to the next whole ounce), 3oz, 1.5kg or 500g\n"
        "  --length, --height, --width   10in or 25.5cm (units may be mixed)\n"
        "  --value    the declared value, a plain number\n"
        "  --from     what was typed is the origin; the configured home is the destination\n"
        "  --item     with a parcel: remember it under NAME in Quotera.dat (see below);\n"
        "             without weight and sizes: ask for the parcel stored under NAME (its\n"
        "             value, postal code and country unless given) and remember it again\n"
        "  --sort     rows by that column, lowest first; without it, by module title and then\n"
        "             in the order each module reported its quotes\n"
        "  --format   text (a table sized to its contents), plain (the fixed-width text of\n"
        "             the clipboard copy), csv, json, or the text the window's copies put on\n"
        "             the clipboard: html (the table with the custom texts), links\n"
        "             (\"service - link\" lines) or script (the web-shop form; origin and\n"
        "             destination both USA); their lines end in CR LF\n"
        "  --verbose  tell on standard error what each carrier module did and the folder\n"
        "             it came from\n"
        "  --grab     fill the parcel from an order text (- for standard input) as the window\n"
        "             fills its form from copied text, in the units of the setting Metric;\n"
        "             the options given win over what it finds\n"
        "  --show-parcel  print what --grab put into the form and ask no carrier (with\n"
        "             --format json: one object)\n"
        "  --batch    quote every order of a list (- for standard input); see below\n"
        "  --jobs     orders quoted at once with --batch (default 2, at most 32); however\n"
        "             many, each carrier module keeps to its own \"Connections\" limit\n"
        "  --cheapest with --batch: only the lowest total of each order (the first of equal\n"
        "             ones)\n"
        "  --columns  with --batch: the headers of columns the list names its own way,\n"
        "             to=\"Ship Country\",weight=\"Gross Wt\"\n"
        "  --demo     start the carrier simulator installed beside the program on a free\n"
        "             loopback port and quote from it, with settings of its own (home USA\n"
        "             10001; yours are not read or changed); without a parcel it quotes\n"
        "             USA 90210, 2lb3oz, 10x6x4in, value 100\n"
        "  --version  print the version, as quotera --version does\n"
        "Order lists (--batch) are CSV files whose header row names the columns, in any case\n"
        "and order: order (your own reference), to, zip, weight, ounces, length, height,\n"
        "width, value and from (yes: what the row gives is the origin), or as shops' exports\n"
        "name them (Shipping Country, Postal Code, Weight (lb), ...; see the README). Values\n"
        "are written as the options above take them (2lb3oz, 30cm); a bare number takes the\n"
        "unit in its header, else the units of the setting Metric; a weight in whole pounds\n"
        "and an ounces column add up. Other columns are ignored and named once on standard\n"
        "error; a row that cannot be read is named with its line number. Output: one line per\n"
        "order and quote, in the list's order, each order as soon as it and those before it\n"
        "are done: csv (the default; the single run's CSV with a first column order and a\n"
        "last column problem), json (quotes with an \"order\" key) or text (one block per\n"
        "order); an order without a quote keeps its line, with the reason. On a terminal a\n"
        "progress line shows on standard error. Ctrl+C prints the orders already quoted and\n"
        "names the others.\n"
        "Carrier modules (*.rqm) are taken from the program's own folder when it holds one,\n"
        "then the installed module folder (../lib/quotera/modules beside the program), then\n"
        "~/.local/share/Kelvane Software/Quotera/modules; never from the current directory. A\n"
        "module title found twice (case ignored) loads once. Country.txt: the program's own\n"
        "folder, then ../share/quotera beside the program.\n"
        "Quotera.dat: the program's own folder when it holds a module, else\n"
        "~/.local/share/Kelvane Software/Quotera (XDG_DATA_HOME moves ~/.local/share).\n"
        "Everything else comes from the program's settings.\n"
        "Exit status: 0 quotes came (with --batch: for every order), 1 no quote came,\n"
        "2 usage error or invalid parcel (or an order list without the columns it needs),\n"
        "3 the output could not be written, 4 with --batch: some rows could not be read or\n"
        "got no quote (the others were quoted), 130 with --batch: interrupted by Ctrl+C.\n");
}
