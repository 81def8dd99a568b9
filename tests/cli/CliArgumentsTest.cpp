// The command line read for form: its options in both forms, and the output choices --format
// and --sort.
#include "cli/CliArguments.h"

#include <gtest/gtest.h>

namespace {

// Prepends the five options parse requires, so each case adds only what it tests; without them
// every row would be refused as incomplete before --format or --sort is checked.
QStringList completeWith(const QStringList& more)
{
    return QStringList{QStringLiteral("--to"),     QStringLiteral("us"),
                       QStringLiteral("--weight"), QStringLiteral("1kg"),
                       QStringLiteral("--length"), QStringLiteral("1cm"),
                       QStringLiteral("--height"), QStringLiteral("1cm"),
                       QStringLiteral("--width"),  QStringLiteral("1cm")} +
           more;
}

// Each row is the extra options, then the format and sort key parse must give; the empty row pins
// the defaults, Text and None, and the rows mix "--name value" with "--name=value".
TEST(CliOutputChoices, FormatAndSortTakeTheirNamesInEitherForm)
{
    using Format = CliArguments::Format;
    using SortKey = CliArguments::SortKey;
    // A local unnamed struct keeps each row's options beside its expected results, so a new output
    // choice needs one row here.
    const struct
    {
        QStringList options;
        Format format;
        SortKey sortKey;
    } cases[] = {
        {{}, Format::Text, SortKey::None},
        {{QStringLiteral("--format"), QStringLiteral("plain")}, Format::Plain, SortKey::None},
        {{QStringLiteral("--format=text")}, Format::Text, SortKey::None},
        {{QStringLiteral("--format=csv"), QStringLiteral("--sort=total")},
         Format::Csv,
         SortKey::Total},
        {{QStringLiteral("--sort"), QStringLiteral("ship")}, Format::Text, SortKey::Ship},
        {{QStringLiteral("--sort"), QStringLiteral("service"), QStringLiteral("--format"),
          QStringLiteral("json")},
         Format::Json,
         SortKey::Service},
        {{QStringLiteral("--sort=time")}, Format::Text, SortKey::Time},
        {{QStringLiteral("--format=html")}, Format::Html, SortKey::None},
        {{QStringLiteral("--format"), QStringLiteral("links")}, Format::Links, SortKey::None},
        {{QStringLiteral("--format=script"), QStringLiteral("--sort=ship")},
         Format::Script,
         SortKey::Ship},
        // The last one given counts, as for every option with a value.
        {{QStringLiteral("--sort=time"), QStringLiteral("--sort=total")},
         Format::Text,
         SortKey::Total},
    };
    // Every row parses a fresh list, so no row's options can leak into the next.
    for (const auto& c : cases) {
        // Labels a failure with the row's options joined by spaces, for example "--format=csv
        // --sort=total", since the rows have no names.
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        QString error;
        const std::optional<CliArguments> parsed =
            CliArguments::parse(completeWith(c.options), &error);
        // ASSERT ends the test at the first refused row and prints parse's reason; the lines below
        // dereference parsed, which would be invalid on refusal.
        ASSERT_TRUE(parsed) << error.toStdString();
        EXPECT_EQ(parsed->format, c.format);
        EXPECT_EQ(parsed->sortKey, c.sortKey);
    }
}

// A refusal names every accepted choice and repeats the value as typed. Matching is
// case-sensitive, so "Total" is refused. An empty value after '=' still reaches the choice check;
// "needs a value" is only for a bare --sort with nothing after it.
TEST(CliOutputChoices, UnknownNamesAreRefusedWithTheChoices)
{
    // message is a plain C string, converted from UTF-8 at the check, so the expected escapes read
    // exactly as the program must print them.
    const struct
    {
        QStringList options;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--sort"), QStringLiteral("price")},
         "--sort must be total, ship, service or time, not price"},
        {{QStringLiteral("--sort=")}, "--sort must be total, ship, service or time, not "},
        {{QStringLiteral("--sort"), QStringLiteral("Total")},
         "--sort must be total, ship, service or time, not Total"},
        {{QStringLiteral("--sort")}, "--sort needs a value"},
        {{QStringLiteral("--format=xml")},
         "--format must be text, plain, csv, json, html, links or script, not xml"},
        // What was typed stays on the reason's one line.
        {{QStringLiteral("--sort=total\nquotera-cli: done")},
         "--sort must be total, ship, service or time, not total\\x0Aquotera-cli: done"},
        {{QStringLiteral("--colour\r\t")}, "unknown option --colour\\x0D\\x09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QString error;
        // EXPECT rather than ASSERT: a row that parses still has its message compared, so one run
        // reports every row that fails.
        EXPECT_FALSE(CliArguments::parse(completeWith(c.options), &error));
        // A prefix match, so the reason may go on after the quoted part; control characters must
        // show as \xHH escapes in upper-case hex, a newline as \x0A, CR as \x0D and tab as \x09.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

// Splits a command line on single spaces and drops the empty pieces left by repeated spaces, so
// batch cases can be written as one string; no argument holding a space can be given this way.
QStringList words(const char* line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A batch needs none of the five parcel options. Without --format it gives Csv, without --jobs 2
// and without --cheapest false. Both ends of the 1 to 32 range are accepted. "-" is taken as a
// batch source, and --sort and --verbose may go with it.
TEST(CliBatchChoices, ABatchTakesNoParcelOptionsAndDefaultsToCsv)
{
    using Format = CliArguments::Format;
    const struct
    {
        const char* line;
        Format format;
        int jobs;
        bool cheapest;
    } accepted[] = {
        {"--batch orders.csv", Format::Csv, 2, false},
        {"--batch - --format json --jobs 4", Format::Json, 4, false},
        {"--batch=orders.csv --format=text --cheapest --jobs=1", Format::Text, 1, true},
        {"--batch orders.csv --sort total --verbose --jobs 32", Format::Csv, 32, false},
    };
    // Each accepted line must parse, and its format, job count and cheapest flag must match the
    // row.
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.line);
        QString error;
        const std::optional<CliArguments> parsed = CliArguments::parse(words(c.line), &error);
        ASSERT_TRUE(parsed) << error.toStdString();
        EXPECT_EQ(parsed->format, c.format);
        EXPECT_EQ(parsed->jobs, c.jobs);
        EXPECT_EQ(parsed->cheapest, c.cheapest);
    }
    // Parcel options are refused with --batch, and so are formats other than csv, json and text.
    // --jobs must be a whole number in range. --cheapest and --jobs are refused without --batch,
    // which the last two rows show after a complete parcel.
    const struct
    {
        const char* line;
        const char* message;
    } refused[] = {
        {"--batch orders.csv --to usa", "--to cannot go with --batch"},
        {"--batch orders.csv --grab order.txt", "--grab cannot go with --batch"},
        {"--batch orders.csv --from", "cannot go with --batch"},
        {"--batch orders.csv --item Box", "cannot go with --batch"},
        {"--batch orders.csv --format html", "--format with --batch must be csv, json or text"},
        {"--batch orders.csv --jobs 0", "--jobs must be a whole number from 1 to 32, not 0"},
        {"--batch orders.csv --jobs 33", "--jobs must be a whole number from 1 to 32, not 33"},
        {"--batch orders.csv --jobs two", "--jobs must be a whole number from 1 to 32, not two"},
        {"--to us --weight 1kg --length 1cm --height 1cm --width 1cm --cheapest",
         "--cheapest needs --batch"},
        {"--to us --weight 1kg --length 1cm --height 1cm --width 1cm --jobs 2",
         "--jobs needs --batch"},
    };
    // The check is contains, not startsWith, so the --from and --item rows need only the common
    // "cannot go with --batch" part of the message.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        QString error;
        EXPECT_FALSE(CliArguments::parse(words(c.line), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

// The long forms "--to=can" and "--length=1cm" are mixed with separate values in one command line.
// --from and --verbose are flags that take no value.
TEST(CliArgumentsParsing, ReadsBothOptionFormsAndRefusesWhatIsWrong)
{
    QString error;
    // Case-sensitive code such as "can" goes to the country field as typed; parse does not look it
    // up.
    const std::optional<CliArguments> parsed = CliArguments::parse(
        {QStringLiteral("--to=can"), QStringLiteral("--weight"), QStringLiteral("1kg"),
         QStringLiteral("--length=1cm"), QStringLiteral("--height"), QStringLiteral("2cm"),
         QStringLiteral("--width"), QStringLiteral("3cm"), QStringLiteral("--from"),
         QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--verbose")},
        &error);
    ASSERT_TRUE(parsed) << error.toStdString();
    EXPECT_EQ(parsed->country, QStringLiteral("can"));
    EXPECT_EQ(parsed->length, QStringLiteral("1cm"));
    EXPECT_EQ(parsed->height, QStringLiteral("2cm"));
    // --from takes no value, so the "--format" after it is read as its own option, not as --from's
    // value.
    EXPECT_TRUE(parsed->typedIsOrigin);
    EXPECT_TRUE(parsed->verbose);
    EXPECT_EQ(parsed->format, CliArguments::Format::Json);

    // Every refused row below is cut from or added to this complete list.
    const QStringList complete{QStringLiteral("--to"),     QStringLiteral("us"),
                               QStringLiteral("--weight"), QStringLiteral("1kg"),
                               QStringLiteral("--length"), QStringLiteral("1cm"),
                               QStringLiteral("--height"), QStringLiteral("1cm"),
                               QStringLiteral("--width"),  QStringLiteral("1cm")};
    // keyword is the part of the reason each row must contain, and the trace label when it fails.
    const struct
    {
        QStringList arguments;
        const char* keyword;
    } refused[] = {
        {complete.mid(2), "--to is required"},
        {complete.mid(0, 8), "--width is required"},
        {complete + QStringList{QStringLiteral("--zip")}, "--zip needs a value"},
        {complete + QStringList{QStringLiteral("--format"), QStringLiteral("xml")}, "xml"},
        {complete + QStringList{QStringLiteral("--colour")}, "unknown option --colour"},
        {complete + QStringList{QStringLiteral("--from=1")}, "unknown option --from=1"},
    };
    // mid(2) drops "--to us"; mid(0, 8) keeps up to "--height 1cm" and so drops --width. A flag
    // written with '=', as in "--from=1", is refused as an unknown option and not read as --from.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.keyword);
        // The same error string serves the accepted parse above and every row, so each check
        // relies on the text a refusal leaves in it.
        EXPECT_FALSE(CliArguments::parse(c.arguments, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.keyword))) << error.toStdString();
    }
}

} // namespace
