// The window's command line: what it puts into the form, and what it refuses, read by the
// parser and by the program itself.
#include "app/WindowArguments.h"

#include <gtest/gtest.h>

#include <QProcess>

#ifndef QUOTERA_PROGRAM
#error "QUOTERA_PROGRAM must name the built program"
#endif

namespace {

// Puts a program name first, where argv[0] would be, so parse sees a full command line.
QStringList commandLine(const QStringList& arguments)
{
    return QStringList{QStringLiteral("quotera")} + arguments;
}

TEST(WindowArgumentsTest, EveryBoxAndSwitchReachesTheParcel)
{
    QString error;
    // Values come both as a separate argument and in the "--height=20" form; --from and
    // --get-rates take no value.
    const auto parsed = WindowArguments::parse(
        commandLine({QStringLiteral("--country"), QStringLiteral("can"), QStringLiteral("--zip"),
                     QStringLiteral("K1A 0B1"), QStringLiteral("--weight"), QStringLiteral("2.5"),
                     QStringLiteral("--ounces"), QStringLiteral("3"), QStringLiteral("--length"),
                     QStringLiteral("30"), QStringLiteral("--height=20"), QStringLiteral("--width"),
                     QStringLiteral("15"), QStringLiteral("--value"), QStringLiteral("100"),
                     QStringLiteral("--from"), QStringLiteral("--get-rates")}),
        &error);
    ASSERT_TRUE(parsed) << error.toStdString();
    const TypedParcel& parcel = parsed->parcel;
    // Each value is kept as the text typed, so "can" is not matched against any country list here.
    EXPECT_EQ(QStringList({parcel.country, parcel.postCode, parcel.weight, parcel.ounces,
                           parcel.length, parcel.height, parcel.width, parcel.value}),
              QStringList({QStringLiteral("can"), QStringLiteral("K1A 0B1"), QStringLiteral("2.5"),
                           QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("20"),
                           QStringLiteral("15"), QStringLiteral("100")}));
    // --from marks the typed country as the origin.
    EXPECT_TRUE(parcel.typedIsOrigin);
    EXPECT_TRUE(parsed->getRates);
    EXPECT_FALSE(parsed->help);
}

TEST(WindowArgumentsTest, NoArgumentsLeaveTheFormAsItIs)
{
    QString error;
    // With nothing but the program name, every field keeps its empty or false default.
    const auto parsed = WindowArguments::parse(commandLine({}), &error);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->parcel.country.isEmpty());
    EXPECT_TRUE(parsed->parcel.weight.isEmpty());
    EXPECT_FALSE(parsed->parcel.typedIsOrigin);
    EXPECT_FALSE(parsed->getRates);
    EXPECT_FALSE(parsed->help);
    EXPECT_TRUE(parsed->orderList.isEmpty());
}

// As a file manager's "Open With" passes the file.
TEST(WindowArgumentsTest, AFileArgumentIsTheOrderListToOpen)
{
    QString error;
    // An argument without dashes is taken as the order list path, spaces included, because it
    // arrives as a single argument.
    const auto parsed = WindowArguments::parse(
        commandLine({QStringLiteral("/home/shop/orders today.csv")}), &error);
    ASSERT_TRUE(parsed) << error.toStdString();
    EXPECT_EQ(parsed->orderList, QStringLiteral("/home/shop/orders today.csv"));
}

struct RefusedCase
{
    const char* name;
    QStringList arguments;
    const char* error;
};

class RefusedWindowArguments : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedWindowArguments, GiveNothingButTheReason)
{
    const RefusedCase& c = GetParam();
    QString error;
    // On failure parse returns no result, and the reason is written through the error pointer.
    EXPECT_FALSE(WindowArguments::parse(commandLine(c.arguments), &error));
    EXPECT_EQ(error.toStdString(), c.error);
}

// An unknown option is named without its dashes, and an option at the end with no value is
// refused. "--zip" takes "10001", which leaves "90210" as a second plain argument after "a.csv". A
// switch given "=yes" is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedWindowArguments,
    ::testing::Values(RefusedCase{"UnknownOption",
                                  {QStringLiteral("--colour"), QStringLiteral("red")},
                                  "Unknown option 'colour'."},
                      RefusedCase{"MissingValue",
                                  {QStringLiteral("--weight"), QStringLiteral("2"),
                                   QStringLiteral("--zip")},
                                  "Missing value after '--zip'."},
                      RefusedCase{"SecondList",
                                  {QStringLiteral("a.csv"), QStringLiteral("--zip"),
                                   QStringLiteral("10001"), QStringLiteral("90210")},
                                  "unexpected argument \"90210\": one order list at a time"},
                      RefusedCase{"SwitchGivenAValue",
                                  {QStringLiteral("--from=yes")},
                                  "Unexpected value after '--from'."}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProgramCase
{
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* standardOutput; // a line it holds; empty: nothing at all
    const char* standardError;
};

class ProgramCommandLine : public ::testing::TestWithParam<ProgramCase>
{
};

// The program ends at once, before any window, with the usage or the reason.
TEST_P(ProgramCommandLine, EndsWithTheUsageOrTheReason)
{
    const ProgramCase& c = GetParam();
    QProcess program;
    // The built program runs as a separate process, so its exit code and both output streams are
    // checked as a user would see them.
    program.start(QStringLiteral(QUOTERA_PROGRAM), c.arguments);
    // Allows up to 30 seconds; the program has to end on its own without showing a window.
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.exitCode);
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    if (*c.standardOutput)
        EXPECT_TRUE(output.contains(QString::fromUtf8(c.standardOutput))) << output.toStdString();
    else
        EXPECT_EQ(output, QString());
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.standardError))) << errors.toStdString();
}

// Help exits with 0 and prints the usage, which mentions --get-rates, on standard output. A
// refused command line exits with 2, prints nothing on standard output, and writes the reason to
// standard error after "quotera: ", followed by " (see --help)".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramCommandLine,
    ::testing::Values(ProgramCase{"Help", {QStringLiteral("--help")}, 0, "--get-rates", ""},
                      ProgramCase{"UnknownOption",
                                  {QStringLiteral("--colour"), QStringLiteral("red")},
                                  2,
                                  "",
                                  "quotera: Unknown option 'colour'. (see --help)\n"},
                      ProgramCase{"SecondList",
                                  {QStringLiteral("a.csv"), QStringLiteral("90210")},
                                  2,
                                  "",
                                  "quotera: unexpected argument \"90210\": one order list at a "
                                  "time (see --help)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
