/*
 * Builds the command-line parser and turns what it parses into a WindowArguments. Each BoxOption
 * ties an option name to a member pointer in TypedParcel. Declaring the options, reading their
 * values and checking for an empty parcel therefore all walk the same kBoxes table. describe is
 * shared by parse and usage, so the help text cannot drift from the options that are accepted.
 * asksWithoutWindow instead compares the raw argv strings, before any parser or display exists.
 */
#include "app/WindowArguments.h"

#include "update/VersionText.h"

#include <QCommandLineParser>

#include <cstring>

namespace {

struct BoxOption
{
    const char* name;
    const char* description;
    // A pointer to a member: parcel.*box picks out the field that this option fills.
    QString TypedParcel::*box;
};

// The table's order sets the order of the options in the help text.
const BoxOption kBoxes[] = {
    {"country",
     "the country: its name in Country.txt (any case), its two-letter code or English "
     "name, or the start of only one entry (longer than three letters)",
     &TypedParcel::country},
    {"zip", "the zip or post code", &TypedParcel::postCode},
    {"weight", "the weight: kilograms, or whole pounds (with the setting \"Metric\" 0)",
     &TypedParcel::weight},
    {"ounces", "whole ounces besides the pounds", &TypedParcel::ounces},
    {"length", "the length: centimetres or inches", &TypedParcel::length},
    {"height", "the height", &TypedParcel::height},
    {"width", "the width", &TypedParcel::width},
    {"value", "the declared value", &TypedParcel::value},
};

// Where the window finds and keeps its files, after the options.
const char kPlaces[] =
    "\nCarrier modules (*.rqm) are taken from the program's own folder when it holds one, then\n"
    "the installed module folder (../lib/quotera/modules beside the program), then\n"
    "~/.local/share/Kelvane Software/Quotera/modules; never from the current directory.\n"
    "Country.txt and the help pages: the program's own folder, then ../share/quotera beside the\n"
    "program. Named parcels (Quotera.dat): the program's own folder when it holds a module, else\n"
    "~/.local/share/Kelvane Software/Quotera.\n"
    "Settings: ~/.config/Kelvane Software/Quotera.conf. XDG_DATA_HOME and XDG_CONFIG_HOME move\n"
    "~/.local/share and ~/.config.\n";

// Each name is used both to declare its option and to look it up, so there is only one spelling.
const QString kFrom = QStringLiteral("from");
const QString kGetRates = QStringLiteral("get-rates");
const QString kDemo = QStringLiteral("demo");

void describe(QCommandLineParser* parser)
{
    parser->setApplicationDescription(
        QStringLiteral("Quotera: compares the shipping rates of every installed carrier "
                       "module. Options put a parcel into the form; values are read as if "
                       "typed into the boxes."));
    // addHelpOption also declares --help-all, which parse reads and usage filters out.
    parser->addHelpOption();
    parser->addVersionOption();
    // Every box option needs a value, as in "--weight 2"; a box option given without one makes
    // parse fail.
    for (const BoxOption& option : kBoxes)
        parser->addOption(QCommandLineOption(QString::fromLatin1(option.name),
                                             QString::fromLatin1(option.description),
                                             QStringLiteral("text")));
    parser->addOption(QCommandLineOption(
        kFrom, QStringLiteral("the typed country and code are the origin, not the destination")));
    parser->addOption(
        QCommandLineOption(kGetRates, QStringLiteral("press the rates button once shown")));
    parser->addOption(QCommandLineOption(
        kDemo, QStringLiteral("quote from the carrier simulator installed beside the program, "
                              "with settings of its own (yours are not read or changed); "
                              "without a parcel, New York to Beverly Hills")));
    // Only shown in the help; parse accepts at most one such argument.
    parser->addPositionalArgument(
        QStringLiteral("list"),
        QStringLiteral("an order list (CSV) to quote in the order list window"),
        QStringLiteral("[FILE.csv]"));
}

} // namespace

std::optional<WindowArguments> WindowArguments::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    describe(&parser);
    // parse, unlike process, does not exit on an error; it returns the text of the error instead.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    const QStringList positional = parser.positionalArguments();
    // "a.csv b.csv" fails with the message naming "b.csv".
    if (positional.size() > 1) {
        *error = QStringLiteral("unexpected argument \"%1\": one order list at a time")
                     .arg(positional[1]);
        return std::nullopt;
    }
    WindowArguments parsed;
    // value(0) is empty when no file is given, which means no order list.
    parsed.orderList = positional.value(0);
    for (const BoxOption& option : kBoxes)
        parsed.parcel.*option.box = parser.value(QString::fromLatin1(option.name));
    parsed.parcel.typedIsOrigin = parser.isSet(kFrom);
    parsed.getRates = parser.isSet(kGetRates);
    parsed.demo = parser.isSet(kDemo);
    // Runs only after every box has been read, so that any typed box can keep the demo parcel out.
    if (parsed.demo)
        parsed.takeDemoParcel();
    // Here help and version are only recorded; the caller decides what to do with them.
    parsed.help = parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
    parsed.version = parser.isSet(QStringLiteral("version"));
    return parsed;
}

void WindowArguments::takeDemoParcel()
{
    for (const BoxOption& option : kBoxes) {
        // A single non-empty box, even if it is only the weight, keeps the typed parcel and leaves
        // getRates as given.
        if (!(parcel.*option.box).isEmpty())
            return;
    }
    parcel.country = QStringLiteral("USA");
    parcel.postCode = QStringLiteral("90210");
    parcel.weight = QStringLiteral("2");
    parcel.ounces = QStringLiteral("3");
    parcel.length = QStringLiteral("10");
    parcel.height = QStringLiteral("6");
    parcel.width = QStringLiteral("4");
    parcel.value = QStringLiteral("100");
    // The demo parcel also presses the rates button.
    getRates = true;
}

QString WindowArguments::versionLine()
{
    // The :: calls the global function, not this static member of the same name, which would call
    // itself.
    return QString::fromStdString(::versionLine());
}

bool WindowArguments::asksWithoutWindow(int argc, const char* const* argv)
{
    for (int at = 1; at < argc; ++at) {
        // Only exact matches count: "--help=x" or short options run together are not recognised
        // here.
        for (const char* asking :
             {"-h", "-?", "--help", "-help", "--help-all", "-v", "--version", "-version"}) {
            if (std::strcmp(argv[at], asking) == 0)
                return true;
        }
    }
    return false;
}

QString WindowArguments::usage()
{
    QCommandLineParser parser;
    // A fresh parser with the same description that parse uses.
    describe(&parser);
    // --help-all answers as --help does, so its promise of the toolkit's options is left out.
    QStringList lines = parser.helpText().split(QLatin1Char('\n'));
    // After trimming, only the --help-all line starts with "--help-all"; the "-h, --help" line is
    // kept.
    lines.removeIf([](const QString& line) { return line.trimmed().startsWith(u"--help-all"); });
    return lines.join(QLatin1Char('\n')) + QString::fromLatin1(kPlaces);
}
