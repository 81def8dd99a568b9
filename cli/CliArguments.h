#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line of quotera-cli, checked for form only: units and the country are read by
// their own parsers.
struct CliArguments
{
    enum class Format
    {
        Text,
        Csv,
        Json,
    };

    QString country;
    QString postCode;
    QString weight;
    QString length;
    QString height;
    QString width;
    QString value;
    bool typedIsOrigin = false;
    Format format = Format::Text;
    bool verbose = false;
    bool help = false;

    // arguments without the program name. Returns nothing, with a one-line reason in *error,
    // for an unknown option, a missing value or a missing required option.
    static std::optional<CliArguments> parse(const QStringList& arguments, QString* error);

    static QString usage();
};
