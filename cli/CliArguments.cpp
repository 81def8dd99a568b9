#include "cli/CliArguments.h"

#include <map>

namespace {

using Field = QString CliArguments::*;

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
    };
    return options;
}

std::optional<CliArguments::Format> formatNamed(const QString& name)
{
    if (name == QStringLiteral("text"))
        return CliArguments::Format::Text;
    if (name == QStringLiteral("csv"))
        return CliArguments::Format::Csv;
    if (name == QStringLiteral("json"))
        return CliArguments::Format::Json;
    return std::nullopt;
}

bool setFlag(CliArguments* parsed, const QString& option)
{
    if (option == QStringLiteral("--from"))
        parsed->typedIsOrigin = true;
    else if (option == QStringLiteral("--verbose"))
        parsed->verbose = true;
    else if (option == QStringLiteral("--help") || option == QStringLiteral("-h"))
        parsed->help = true;
    else
        return false;
    return true;
}

QString missingRequired(const CliArguments& parsed)
{
    const std::pair<const char*, Field> required[] = {
        {"--to", &CliArguments::country},    {"--weight", &CliArguments::weight},
        {"--length", &CliArguments::length}, {"--height", &CliArguments::height},
        {"--width", &CliArguments::width},
    };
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
    QString formatName = QStringLiteral("text");
    for (int i = 0; i < arguments.size(); ++i) {
        QString option = arguments.at(i);
        std::optional<QString> inlineValue;
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        if (option.startsWith(QStringLiteral("--")) && equals > 0) {
            inlineValue = option.mid(equals + 1);
            option.truncate(equals);
        }
        if (!inlineValue && setFlag(&parsed, option))
            continue;
        const auto field = valueOptions().find(option);
        const bool isFormat = option == QStringLiteral("--format");
        if (field == valueOptions().end() && !isFormat) {
            *error = QStringLiteral("unknown option %1").arg(arguments.at(i));
            return std::nullopt;
        }
        if (!inlineValue && i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(option);
            return std::nullopt;
        }
        const QString value = inlineValue ? *inlineValue : arguments.at(++i);
        if (isFormat)
            formatName = value;
        else
            parsed.*(field->second) = value;
    }
    if (parsed.help)
        return parsed;
    const std::optional<Format> format = formatNamed(formatName);
    if (!format) {
        *error = QStringLiteral("--format must be text, csv or json, not %1").arg(formatName);
        return std::nullopt;
    }
    parsed.format = *format;
    *error = missingRequired(parsed);
    if (!error->isEmpty())
        return std::nullopt;
    return parsed;
}

QString CliArguments::usage()
{
    return QStringLiteral(
        "usage: quotera-cli --to COUNTRY [--zip CODE] --weight W --length L --height H --width W\n"
        "                   [--value V] [--from] [--format text|csv|json] [--verbose]\n"
        "  --to       the first entry of Country.txt that begins with COUNTRY (any case)\n"
        "  --weight   2lb3oz, 2lb, 3oz, 1.5kg or 500g\n"
        "  --length, --height, --width   10in or 25.5cm (units may be mixed)\n"
        "  --value    the declared value, a plain number\n"
        "  --from     what was typed is the origin; the configured home is the destination\n"
        "  --format   text (the aligned table), csv or json\n"
        "  --verbose  tell on standard error what each carrier module did\n"
        "Modules (*.rqm) and Country.txt are taken from the current directory; everything\n"
        "else comes from the program's settings.\n"
        "Exit status: 0 quotes came, 1 no quote came, 2 usage error or invalid parcel.\n");
}
