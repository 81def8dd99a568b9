// The output choices of the command line: --format and --sort.
#include "cli/CliArguments.h"

#include <gtest/gtest.h>

namespace {

QStringList completeWith(const QStringList& more)
{
    return QStringList{QStringLiteral("--to"),     QStringLiteral("us"),
                       QStringLiteral("--weight"), QStringLiteral("1kg"),
                       QStringLiteral("--length"), QStringLiteral("1cm"),
                       QStringLiteral("--height"), QStringLiteral("1cm"),
                       QStringLiteral("--width"),  QStringLiteral("1cm")} +
           more;
}

TEST(CliOutputChoices, FormatAndSortTakeTheirNamesInEitherForm)
{
    using Format = CliArguments::Format;
    using SortKey = CliArguments::SortKey;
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        QString error;
        const std::optional<CliArguments> parsed =
            CliArguments::parse(completeWith(c.options), &error);
        ASSERT_TRUE(parsed) << error.toStdString();
        EXPECT_EQ(parsed->format, c.format);
        EXPECT_EQ(parsed->sortKey, c.sortKey);
    }
}

TEST(CliOutputChoices, UnknownNamesAreRefusedWithTheChoices)
{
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QString error;
        EXPECT_FALSE(CliArguments::parse(completeWith(c.options), &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

} // namespace
