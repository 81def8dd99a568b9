// A module's own word on why it gave what it gave: the optional LastQueryNote export, read by the
// host after QueryShipRate and kept as one short line.
#include "query/ModuleHost.h"
#include "tests/host/HostTestBase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class ModuleNoteTest : public HostTestBase
{
protected:
    // Copies the built module builtName here and runs it.
    ModuleOutcome run(const QString& builtName)
    {
        const QString path = m_folder.addModule(builtName);
        RateQuery query;
        const ModuleOutcome outcome =
            ModuleHost::runModule(load(path), &query, QuoteSink::callback());
        EXPECT_FALSE(ModuleFolder::isLoaded(path));
        return outcome;
    }
};

struct NoteCase
{
    const char* name;
    std::string written; // what the module hands over
    QString kept;        // what the outcome keeps
};

void PrintTo(const NoteCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModuleNoteTextTest : public ModuleNoteTest, public ::testing::WithParamInterface<NoteCase>
{
};

TEST_P(ModuleNoteTextTest, IsCopiedAsOneShortLine)
{
    ASSERT_FALSE(
        m_folder
            .addFile(QStringLiteral("Noter.note"), QByteArray::fromStdString(GetParam().written))
            .isEmpty());

    const ModuleOutcome outcome = run(QStringLiteral("Noter.rqm"));

    EXPECT_EQ(outcome.status, ModuleOutcome::Status::Ran);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_TRUE(outcome.detail.isEmpty());
    EXPECT_EQ(outcome.note, GetParam().kept);
}

// 298 ASCII bytes and then a three-byte character that the 300-byte cap would split.
const std::string kSplitAtTheCap = std::string(298, 'a') + "\xe2\x82\xac" + std::string(50, 'b');

INSTANTIATE_TEST_SUITE_P(
    Notes, ModuleNoteTextTest,
    ::testing::Values(
        NoteCase{"Plain", "timed out after 30 s", QStringLiteral("timed out after 30 s")},
        NoteCase{"Empty", "", QString()},
        NoteCase{"Utf8", "no connection to b\xc3\xbcro.test:80",
                 QStringLiteral("no connection to b\u00fcro.test:80")},
        NoteCase{"Latin1", "the carrier says: Caf\xe9 closed",
                 QStringLiteral("the carrier says: Caf\u00e9 closed")},
        NoteCase{"LineBreaks", "HTTP status 500\r\nfrom /speed.asp\n",
                 QStringLiteral("HTTP status 500 from /speed.asp")},
        NoteCase{"ControlCharacters", "empty\tpage\x1b[2J here",
                 QStringLiteral("empty page [2J here")},
        NoteCase{"LongIsCut", std::string(5000, 'x'), QString(300, QLatin1Char('x'))},
        NoteCase{"CutBetweenCharacters", kSplitAtTheCap, QString(298, QLatin1Char('a'))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleNoteTest, ANullNoteAndAModuleWithoutTheExportKeepNone)
{
    // No "Noter.note": the module's LastQueryNote gives null.
    const ModuleOutcome noter = run(QStringLiteral("Noter.rqm"));
    EXPECT_EQ(noter.result, 1);
    EXPECT_TRUE(noter.note.isEmpty());

    const ModuleOutcome reporter = run(QStringLiteral("Reporter.rqm"));
    EXPECT_EQ(reporter.result, 41);
    EXPECT_TRUE(reporter.note.isEmpty());
    EXPECT_EQ(QuoteSink::takeQuotes().size(), 2u);
}

TEST_F(ModuleNoteTest, IsNotAskedForWhenQueryShipRateThrew)
{
    const ModuleOutcome outcome = run(QStringLiteral("Thrower.rqm"));
    EXPECT_EQ(outcome.status, ModuleOutcome::Status::Ran);
    EXPECT_EQ(outcome.detail, QStringLiteral("QueryShipRate threw an exception"));
    EXPECT_TRUE(outcome.note.isEmpty()) << outcome.note.toStdString();
}

} // namespace
