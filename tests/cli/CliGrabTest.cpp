// quotera-cli --grab: an order text fills the parcel as copied text fills the window's form, in
// the units of the setting "Metric"; options win over what it finds; --show-parcel prints the
// form and asks no carrier.
#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Sizes with no units and weight in pounds and ounces, with a United States ZIP. The rows below
// expect "14 x 10 x 6" as height, width and length in inches.
const QByteArray kImperialOrder = "Thank you for your order 2291-4410!\n"
                                  "Ship to: R. Moreno, 77 Harbour Road, Springfield, IL 62704, "
                                  "United States\n"
                                  "Package: 14 x 10 x 6, 3 lb 4 oz\n"
                                  "Declared value: $48.50\n";

// Units written out, kilograms and centimetres, with the Dutch postcode on a line of its own.
const QByteArray kMetricOrder = "Order confirmation 2024-0815\n"
                                "Delivery address: Prinsengracht 263, Amsterdam, Netherlands\n"
                                "Postcode 1016GV\n"
                                "Weight: 2.35 kg, parcel 30cm x 22cm x 18cm\n"
                                "Value $89.90\n";

// A folder with the shipped country list and the order texts; the settings are the test's own.
class CliGrab : public testing::Test
{
protected:
    // The program runs from this folder as its own, so it reads Country.txt here; an ASSERT
    // failure in SetUp keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE),
                                m_folder.filePath(QStringLiteral("Country.txt"))));
        writeFile(QStringLiteral("imperial.txt"), kImperialOrder);
        writeFile(QStringLiteral("metric.txt"), kMetricOrder);
    }

    // WriteOnly truncates, so writing a name again replaces the file; the Latin-1/UTF-8 test
    // relies on this to swap Country.txt on each round. An ASSERT here returns only from this
    // helper, not from the calling test.
    void writeFile(const QString& name, const QByteArray& text)
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
    }

    // The temporary folder is both program folder and working directory, so relative names such as
    // "imperial.txt" resolve there; input becomes standard input for "--grab -".
    CliResult run(const QStringList& arguments, const QByteArray& input = {})
    {
        return CliProcess::run(arguments, m_folder.path(), CliProcess::Output::Captured, input);
    }

    // Members are built in declaration order, so the settings sandbox exists before SetUp writes
    // any setting and outlives the folder.
    SettingsSandbox m_settings;
    QTemporaryDir m_folder;
};

TEST_F(CliGrab, ShowParcelPrintsTheFormInTheUnitsOfTheSetting)
{
    const struct
    {
        const char* file;
        int metric;
        QStringList more;
        const char* expected;
    } cases[] = {
        {"imperial.txt",
         0,
         {},
         "country: USA\nzip: 62704\nweight: 3\nounces: 4\nheight: 14\nwidth: 10\nlength: 6\n"
         "value: 48.50\ndataFound: 1\n"},
        // Inches converted, pounds at 454 g.
        {"imperial.txt",
         1,
         {},
         "country: USA\nzip: 62704\nweight: 1.48\nheight: 35.56\nwidth: 25.40\nlength: 15.24\n"
         "value: 48.50\ndataFound: 1\n"},
        {"metric.txt",
         1,
         {},
         "country: Netherlands\nzip: 1016GV\nweight: 2.35\nheight: 30\nwidth: 22\nlength: 18\n"
         "value: 89.90\ndataFound: 1\n"},
        // The labelled 2.35 kg, up to the next whole ounce: 82.7 oz are 5 lb 3 oz.
        {"metric.txt",
         0,
         {QStringLiteral("--format=csv")},
         "country: Netherlands\nzip: 1016GV\nweight: 5\nounces: 3\nheight: 11.81\nwidth: 8.66\n"
         "length: 7.09\nvalue: 89.90\ndataFound: 1\n"},
        {"metric.txt",
         1,
         {QStringLiteral("--format"), QStringLiteral("json")},
         "{\"country\":\"Netherlands\",\"dataFound\":1,\"height\":\"30\",\"length\":\"18\","
         "\"value\":\"89.90\",\"weight\":\"2.35\",\"width\":\"22\",\"zip\":\"1016GV\"}\n"},
    };
    // Each row first writes its Metric value, which the program reads when it starts, then runs
    // the grab.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " Metric " << c.metric);
        SettingsStore::writeInt(QString(), QStringLiteral("Metric"), c.metric);
        const CliResult result =
            run(QStringList{QStringLiteral("--grab"), QString::fromUtf8(c.file),
                            QStringLiteral("--show-parcel")} +
                c.more);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out.toStdString(), c.expected);
    }
}

// The order text is read by the rule for carrier text (UTF-8 when valid, otherwise Latin-1), as
// each line of the country list is, so every pairing finds the same entry.
TEST_F(CliGrab, OrderTextAndCountryListInLatin1OrUtf8FindTheSameEntry)
{
    // The literal is split so that "ao" is not read as more hex digits of the \xE7 escape: 'a' is
    // a hex digit. The UTF-8 form writes the same letter in two bytes.
    const QByteArray latin1 = "Cura\xE7"
                              "ao";
    const QByteArray utf8 = "Cura\xC3\xA7"
                            "ao";
    for (const QByteArray& list : {latin1, utf8}) {
        for (const QByteArray& order : {latin1, utf8}) {
            SCOPED_TRACE(testing::Message()
                         << list.toHex().constData() << " " << order.toHex().constData());
            // Canada and USA on either side of the entry mean a match on the wrong line would
            // print a different country; the order text gives no weight or sizes, so only the
            // country and dataFound print.
            writeFile(QStringLiteral("Country.txt"), "Canada\n" + list + "\nUSA\n");
            writeFile(QStringLiteral("order.txt"), "Ship to Willemstad, " + order + "\n");
            const CliResult result = run({QStringLiteral("--grab"), QStringLiteral("order.txt"),
                                          QStringLiteral("--show-parcel")});
            EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
            EXPECT_EQ(result.out, QStringLiteral("country: Cura\u00E7ao\ndataFound: 1\n"));
        }
    }
}

// With nothing found in the text, the country falls back to the home country in OCountry, and
// dataFound is 0.
TEST_F(CliGrab, NothingFoundShowsTheHomeCountryAlone)
{
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("Canada"));
    const CliResult result =
        run({QStringLiteral("--grab"), QStringLiteral("-"), QStringLiteral("--show-parcel")},
            "nothing here\n");
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.toStdString(), "country: Canada\ndataFound: 0\n");
}

TEST_F(CliGrab, StandardInputIsReadToItsEnd)
{
    // 200000 spaces come before the order, so a reader that stops after its first chunk of input
    // never reaches the address and the country line differs.
    const QByteArray padded = QByteArray(200000, ' ') + kImperialOrder;
    const CliResult result = run(
        {QStringLiteral("--grab"), QStringLiteral("-"), QStringLiteral("--show-parcel")}, padded);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("country: USA\nzip: 62704\n")))
        << result.out.toStdString();
}

// Every case must exit 2 with nothing on standard output and exactly one line on standard error
// naming its cause. Without --show-parcel, a text with sizes but no weight cannot make a parcel.
TEST_F(CliGrab, WhatTheFormCannotTakeIsAUsageError)
{
    writeFile(QStringLiteral("no-weight.txt"), "Ship to Canada, 12 x 10 x 8\n");
    const struct
    {
        QStringList arguments;
        const char* named;
    } cases[] = {
        {{QStringLiteral("--show-parcel")}, "--show-parcel needs --grab"},
        {{QStringLiteral("--grab"), QStringLiteral("missing.txt")}, "missing.txt"},
        {{QStringLiteral("--grab"), QStringLiteral("no-weight.txt")},
         "the order text gives no weight"},
        {{QStringLiteral("--grab"), QStringLiteral("imperial.txt"), QStringLiteral("--weight"),
          QStringLiteral("2")},
         "--weight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.named))) << result.err.toStdString();
    }
}

// The shipped modules against the simulator: the parcel carrier's form post shows the parcel.
class CliGrabWithSimulator : public CliGrab
{
protected:
    // The base SetUp runs first, so the folder and order texts exist. The settings then point at
    // the simulator, with home ZIP 10001 in the USA as the origin and a 10-second timeout.
    void SetUp() override
    {
        CliGrab::SetUp();
        ASSERT_TRUE(m_simulator.isRunning());
        m_simulator.pointSettingsHere();
        SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
        SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 10);
        // The modules come from the program's folder; the order text from the test's.
        m_order = m_folder.filePath(QStringLiteral("imperial.txt"));
    }

    // Runs from the build's folder, so the shipped modules are loaded; the order goes by absolute
    // path because the working directory is then the build's folder, not the test's.
    CliResult quote(const QStringList& more)
    {
        return CliProcess::run(
            QStringList{QStringLiteral("--grab"), m_order, QStringLiteral("--format=csv")} + more,
            CarrierSimulator::binFolder());
    }

    // The parcel carrier's form post is the simulator log line holding "origcountry=". Zero or
    // several such lines give an empty string, so the checks fail rather than read the wrong post.
    QString postedBody() const
    {
        const QStringList bodies = m_simulator.logLines().filter(QStringLiteral("origcountry="));
        return bodies.size() == 1 ? bodies.at(0) : QString();
    }

    CarrierSimulator m_simulator;
    QString m_order;
};

TEST_F(CliGrabWithSimulator, AnOrderTextIsQuoted)
{
    const CliResult result = quote({});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Posterna Priority Mail,")));
    // 3 lb 4 oz and 14 x 10 x 6 in, as pounds and centimetres.
    EXPECT_TRUE(postedBody().contains(QStringLiteral("destcountry=US&destpostal=62704&")))
        << postedBody().toStdString();
    // The inches go as whole centimetres to the nearest: 6 in is 15.24 and goes as 15, 14 in is
    // 35.56 and goes as 36, 10 in is 25.40 and goes as 25. 3 lb 4 oz goes as 3.
    EXPECT_TRUE(postedBody().contains(
        QStringLiteral("weight1=3&length_std1=CM&length1=15&height1=36&width1=25&value1=48.5&")))
        << postedBody().toStdString();
}

TEST_F(CliGrabWithSimulator, OptionsWinOverWhatTheTextHolds)
{
    // --zip, --weight and --height replace what the order text gives; length and width still come
    // from the text.
    const CliResult result =
        quote({QStringLiteral("--weight"), QStringLiteral("10kg"), QStringLiteral("--height"),
               QStringLiteral("50cm"), QStringLiteral("--zip"), QStringLiteral("90210")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Kilograms make the form metric; the grabbed inches go into it converted.
    EXPECT_TRUE(postedBody().contains(QStringLiteral("destpostal=90210&")))
        << postedBody().toStdString();
    // 10 kg is about 22.0 lb and goes as 22. The height 50 comes from the option, and 15 and 25
    // are the grabbed 6 and 10 inches in centimetres.
    EXPECT_TRUE(postedBody().contains(
        QStringLiteral("weight1=22&length_std1=CM&length1=15&height1=50&width1=25&")))
        << postedBody().toStdString();
}

} // namespace
