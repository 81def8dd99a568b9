// The program's usage and version are answered where there is no display at all.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#ifndef QUOTERA_PROGRAM
#error "QUOTERA_PROGRAM must name the built program"
#endif

namespace {

// One case: the option given to the program, and a text its standard output must contain.
struct Asking
{
    const char* option;
    const char* answerHas;
};

class ProgramWithoutDisplay : public ::testing::TestWithParam<Asking>
{
};

// Starts the program with one option where no display can be reached, and expects a normal exit
// with code 0 and the awaited text in standard output.
TEST_P(ProgramWithoutDisplay, AnswersAndEndsWell)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform that needs a display, and none to find.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Both display variables go, so neither an X server nor a Wayland compositor is named to
    // connect to.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUOTERA_PROGRAM), {QString::fromLatin1(GetParam().option)});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // On a nonzero code, standard error is printed to show why.
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QByteArray answer = program.readAllStandardOutput();
    EXPECT_TRUE(answer.contains(GetParam().answerHas)) << answer.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Options, ProgramWithoutDisplay,
                         ::testing::Values(Asking{"--help", "--weight"},
                                           Asking{"-h", "--get-rates"},
                                           Asking{"--help-all", "--weight"},
                                           Asking{"--version", "Quotera 1."},
                                           Asking{"-v", "Quotera 1."}),
                         [](const auto& info) {
                             // Names each case by its option: leading dashes are cut, then inner
                             // ones removed, so "--help-all" gives "helpall" and "-v" gives "v",
                             // names gtest accepts.
                             std::string name = info.param.option;
                             name.erase(0, name.find_first_not_of('-'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
