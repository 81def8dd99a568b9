/*
 * Tests how one QueryRun turns a form or request into module calls, table rows and per-module
 * outcomes. The fixture encodes a FormValues into a RateQuery, with "99999"/"Homeland" as the
 * other end of the route, and starts the run on its own table inside a sandboxed settings store
 * and a module folder. QUOTERA_TEST_* variables shape what the scripted module reports. With the
 * handshake set, the module leaves "<title>.reported-N" files and waits for "<title>.continue-N",
 * so the tests can act between two quotes. The tests cover refused starts, route direction,
 * outcome kinds, cancelling, per-quote fees, insurance notes, refused amounts and overlong text
 * fields.
 */
#include "query/QueryRun.h"
#include "query/OutcomeText.h"
#include "record/FormValues.h"
#include "settings/SettingsStore.h"
#include "tests/support/ModuleFolder.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace std::chrono_literals;
// Used as the bound on each run's waitForFinished.
constexpr int kRunTimeoutMs = 10000;

// Every field here passes the completeness check. Each IncompleteCase breaks exactly one of them.
FormValues completeForm()
{
    FormValues form;
    form.metric = true;
    form.kilograms = 1.2;
    form.length = 30.0;
    form.height = 10.0;
    form.width = 20.0;
    form.itemName = "Teapot";
    form.country = "Testland";
    form.postCode = "12345";
    return form;
}

class QueryRunTest : public ::testing::Test
{
protected:
    QueryRun::StartResult startForm(const FormValues& form)
    {
        RateQuery request;
        // The typed address from the form and this fixed address become the two ends of the route.
        // Which one is the origin depends on typedIsOrigin.
        encodeForm(form, "99999", "Homeland", &request);
        return m_run.start(request);
    }
    // An ASSERT inside a void helper returns only from the helper, so the calling test carries on
    // after a failed wait.
    void finish() { ASSERT_TRUE(m_run.waitForFinished(kRunTimeoutMs)); }
    std::vector<std::string> services() const
    {
        std::vector<std::string> names;
        for (const ResultRow& row : m_table.snapshot())
            names.push_back(row.cells[ResultRow::ServiceColumn].toStdString());
        return names;
    }

    SettingsSandbox m_sandbox;
    ModuleFolder m_folder;
    ResultsTable m_table;
    QueryRun m_run{m_table};
};

struct IncompleteCase
{
    const char* name;
    // Changes one field of a complete form so that it no longer counts as complete.
    std::function<void(FormValues&)> spoil;
};

class QueryRunFormCheck : public QueryRunTest, public ::testing::WithParamInterface<IncompleteCase>
{
};

TEST_P(QueryRunFormCheck, IncompleteRequestChangesNothing)
{
    m_folder.addScripted({QStringLiteral("Alpha")});
    // A row left from an earlier run shows that a refused start does not clear the table.
    m_table.appendQuote(RateQuery(), 0.0); // from an earlier run
    int hookCalls = 0;
    m_run.setRecentItemHook([&](const RateQuery&) { ++hookCalls; });
    FormValues form = completeForm();
    GetParam().spoil(form);

    EXPECT_EQ(startForm(form), QueryRun::StartResult::IncompleteRequest);
    EXPECT_FALSE(m_run.isRunning());
    EXPECT_EQ(m_table.rowCount(), 1);
    EXPECT_EQ(hookCalls, 0);
    // No events.log means that no module ever started.
    EXPECT_FALSE(m_folder.exists(QStringLiteral("events.log")));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, QueryRunFormCheck,
    ::testing::Values(IncompleteCase{"WeightUnderAGram",
                                     [](FormValues& f) { f.kilograms = 0.0004; }},
                      IncompleteCase{"NoLength", [](FormValues& f) { f.length = 0.0; }},
                      IncompleteCase{"NoWidth", [](FormValues& f) { f.width = 0.05; }},
                      IncompleteCase{"NoCountry", [](FormValues& f) { f.country.clear(); }}),
    [](const auto& info) { return std::string(info.param.name); });

class QueryRunDirection : public QueryRunTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(QueryRunDirection, ModulesAndRecentItemGetTheRequestSwappedOnce)
{
    m_folder.addScripted({QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    std::vector<RateQuery> stored;
    m_run.setRecentItemHook([&](const RateQuery& request) { stored.push_back(request); });
    FormValues form = completeForm();
    form.typedIsOrigin = GetParam();

    ASSERT_EQ(startForm(form), QueryRun::StartResult::Started);
    finish();

    // Each module writes the request it received into "<title>.seen". With typedIsOrigin, the
    // typed Testland 12345 becomes the sender's address.
    const QString expected =
        GetParam() ? QStringLiteral("to=Homeland 99999;from=Testland 12345;handle=set")
                   : QStringLiteral("to=Testland 12345;from=Homeland 99999;handle=set");
    // Each module sees exactly one line, so the swap happens once per run and not once per module.
    for (const char* title : {"Alpha", "Bravo"})
        EXPECT_EQ(m_folder.lines(QString::fromUtf8(title) + QStringLiteral(".seen")),
                  QStringList{expected});
    // The recent-item hook is called once per run, with the same swapped request the modules got.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].toCountry, GetParam() ? "Homeland" : "Testland");
    EXPECT_EQ(stored[0].fromPostCode, GetParam() ? "12345" : "99999");
}

INSTANTIATE_TEST_SUITE_P(TypedIsOrigin, QueryRunDirection, ::testing::Bool());

TEST_F(QueryRunTest, NoModuleEndsTheRunAtOnce)
{
    // A leftover row, which a start must clear even when no module is found.
    m_table.appendQuote(RateQuery(), 0.0);
    int finished = 0;
    m_run.setFinishedCallback([&] { ++finished; });

    EXPECT_EQ(startForm(completeForm()), QueryRun::StartResult::NoModules);
    EXPECT_FALSE(m_run.isRunning());
    // Nothing started, so nothing is reported: the caller already has the answer.
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(m_table.rowCount(), 0);
    // With nothing running, a zero wait returns true at once.
    EXPECT_TRUE(m_run.waitForFinished(0));
    EXPECT_TRUE(m_run.outcomes().empty());
}

TEST_F(QueryRunTest, OutcomesTellWhatBecameOfEachModuleFile)
{
    // Four module files, one for each outcome: Alpha runs, Off is turned off in settings, Silent
    // has no query function, and Broken cannot be loaded.
    m_folder.addScripted({QStringLiteral("Alpha"), QStringLiteral("Off")});
    m_folder.addSilent(QStringLiteral("Silent"));
    m_folder.addFile(QStringLiteral("Broken.rqm"), "not a library");
    // The setting is keyed by the file title, so only "Off.rqm" is disabled.
    SettingsStore::writeInt(QStringLiteral("Off"), QStringLiteral("Enabled"), 0);

    ASSERT_EQ(startForm(completeForm()), QueryRun::StartResult::Started);
    finish();

    std::vector<ModuleOutcome> outcomes = m_run.outcomes();
    // Sorted by title to Alpha, Broken, Off, Silent, which is the order of the expected statuses
    // below.
    std::sort(outcomes.begin(), outcomes.end(),
              [](const auto& a, const auto& b) { return a.fileTitle < b.fileTitle; });
    ASSERT_EQ(outcomes.size(), 4u);
    const ModuleOutcome::Status expected[] = {
        ModuleOutcome::Status::Ran, ModuleOutcome::Status::NotLoadable,
        ModuleOutcome::Status::Disabled, ModuleOutcome::Status::NoQueryShipRate};
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        EXPECT_EQ(outcomes[i].status, expected[i]) << outcomes[i].fileTitle.toStdString();
    EXPECT_EQ(outcomes[0].fileTitle, QStringLiteral("Alpha"));
    // Without QUOTERA_TEST_QUOTES the scripted module reports three quotes, and its result is that
    // count.
    EXPECT_EQ(outcomes[0].result, 3);
    EXPECT_EQ(outcomes[0].quoteCount, 3);
    EXPECT_EQ(services(), (std::vector<std::string>{"Alpha 1", "Alpha 2", "Alpha 3"}));
}

class QueryRunCancel : public QueryRunTest, public ::testing::WithParamInterface<int>
{
};

// The module reports one quote, then waits; the test cancels and lets it go on. Its next quote
// is still added, and the one it tries after being told to stop is not.
TEST_P(QueryRunCancel, LastQuoteIsAddedAndNoLaterOne)
{
    m_folder.addScripted({QStringLiteral("Alpha")});
    // Ten quotes are planned, so the run can only end early through the cancel.
    m_folder.setScript("QUOTERA_TEST_QUOTES", "10");
    m_folder.setScript("QUOTERA_TEST_HANDSHAKE", "1");
    m_folder.setScript("QUOTERA_TEST_ROGUE", "1");
    ASSERT_EQ(startForm(completeForm()), QueryRun::StartResult::Started);
    // Waits until the module has reported its first quote and is paused in the handshake.
    ASSERT_TRUE(m_folder.waitForFile(QStringLiteral("Alpha.reported-1"), 5s));

    // One press and two presses must end the same way.
    for (int press = 0; press < GetParam(); ++press)
        m_run.cancel();
    // Lets the paused module go on after the cancel.
    m_folder.touch(QStringLiteral("Alpha.continue-1"));
    finish();

    EXPECT_EQ(services(), (std::vector<std::string>{"Alpha 1", "Alpha 2"}));
    ASSERT_EQ(m_run.outcomes().size(), 1u);
    EXPECT_EQ(m_run.outcomes()[0].quoteCount, 2);
    // The dropped quote is not counted, but it leaves this note in the outcome.
    EXPECT_EQ(m_run.outcomes()[0].detail,
              QStringLiteral("a quote reported after the module was told to stop was dropped"));
    EXPECT_FALSE(m_folder.exists(QStringLiteral("Alpha.reported-2")));
}

INSTANTIATE_TEST_SUITE_P(Presses, QueryRunCancel, ::testing::Values(1, 2));

TEST_F(QueryRunTest, CancelDoesNotCarryOverToTheNextRun)
{
    m_folder.addScripted({QStringLiteral("Alpha")});
    // A cancel before start must be forgotten once the next run starts.
    m_run.cancel();
    ASSERT_EQ(startForm(completeForm()), QueryRun::StartResult::Started);
    finish();
    EXPECT_FALSE(m_run.isCancelled());
    // All three default quotes arrive, so the earlier cancel had no effect on this run.
    EXPECT_EQ(m_table.rowCount(), 3);
}

TEST_F(QueryRunTest, FeeIsReadAtEveryQuote)
{
    m_folder.addScripted({QStringLiteral("Alpha")});
    m_folder.setScript("QUOTERA_TEST_QUOTES", "2");
    m_folder.setScript("QUOTERA_TEST_HANDSHAKE", "1");
    ASSERT_EQ(startForm(completeForm()), QueryRun::StartResult::Started);
    ASSERT_TRUE(m_folder.waitForFile(QStringLiteral("Alpha.reported-1"), 5s));
    // The fee changes between the two quotes. The first row was already made with a fee of 0.
    SettingsStore::writeFee(1.5);
    m_folder.touch(QStringLiteral("Alpha.continue-1"));
    ASSERT_TRUE(m_folder.waitForFile(QStringLiteral("Alpha.reported-2"), 5s));
    m_folder.touch(QStringLiteral("Alpha.continue-2"));
    finish();

    ASSERT_EQ(m_table.rowCount(), 2);
    // Quote 1: ship 1.25, insurance 0.10, extras 0.05; quote 2: 2.25, 0.20, 0.10.
    EXPECT_EQ(m_table.cellText(0, ResultRow::AdditionalColumn), QStringLiteral("0.05   "));
    EXPECT_EQ(m_table.cellText(0, ResultRow::TotalColumn), QStringLiteral("1.40   "));
    EXPECT_EQ(m_table.cellText(1, ResultRow::AdditionalColumn), QStringLiteral("1.60   "));
    EXPECT_EQ(m_table.cellText(1, ResultRow::TotalColumn), QStringLiteral("4.05   "));
}

// The module says, quote by quote, which insurance it could not read; the row keeps that and the
// reason, made one line, and only for the quotes the module named.
TEST_F(QueryRunTest, InsuranceUnknownReachesTheRowsOfTheQuotesTheModuleNamed)
{
    m_folder.addScripted({QStringLiteral("Alpha")});
    m_folder.setScript("QUOTERA_TEST_QUOTES", "3");
    // The "\r\n" inside the reason comes back as a single space in the row.
    m_folder.setScript("QUOTERA_TEST_UNINSURED", "HTTP status 500 from\r\nhost:1");
    ASSERT_EQ(startForm(completeForm()), QueryRun::StartResult::Started);
    finish();

    const std::vector<ResultRow> rows = m_table.snapshot();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].insuranceUnknown);
    EXPECT_TRUE(rows[0].insuranceUnknownReason.isEmpty());
    EXPECT_TRUE(rows[1].insuranceUnknown);
    EXPECT_EQ(rows[1].insuranceUnknownReason, QStringLiteral("HTTP status 500 from host:1"));
    EXPECT_FALSE(rows[2].insuranceUnknown);
}

struct AmountCase
{
    const char* name;
    // Three comma-separated amounts for the second quote.
    const char* secondQuote; // ship, insurance, extras
    const char* note;        // empty: the quote is taken
};

class QueryRunAmounts : public QueryRunTest, public ::testing::WithParamInterface<AmountCase>
{
};

// The second of three quotes carries the amount; a refused one leaves no row and a note naming
// the module, and the quotes around it are still taken.
TEST_P(QueryRunAmounts, BadAmountsNeverReachTheTable)
{
    m_folder.addScripted({QStringLiteral("Rogue")});
    // The leading semicolon leaves the first quote's entry empty, which puts the case's amounts on
    // the second quote.
    m_folder.setScript("QUOTERA_TEST_AMOUNTS", QByteArray(";") + GetParam().secondQuote);
    ASSERT_EQ(startForm(completeForm()), QueryRun::StartResult::Started);
    finish();

    const std::vector<ModuleOutcome> outcomes = m_run.outcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    const QString note = QString::fromUtf8(GetParam().note);
    // An empty note means the amounts are accepted, so all three rows are expected.
    if (note.isEmpty()) {
        EXPECT_EQ(services(), (std::vector<std::string>{"Rogue 1", "Rogue 2", "Rogue 3"}));
        EXPECT_TRUE(outcomes[0].detail.isEmpty());
        return;
    }
    EXPECT_EQ(services(), (std::vector<std::string>{"Rogue 1", "Rogue 3"}));
    EXPECT_EQ(outcomes[0].quoteCount, 2);
    EXPECT_EQ(outcomes[0].detail, note);
    // The plain line puts the count of quotes taken and the note in parentheses after the title.
    EXPECT_EQ(OutcomeText::plainLine(outcomes[0]),
              QStringLiteral("Rogue: 2 quotes (") + note + QLatin1Char(')'));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, QueryRunAmounts,
    ::testing::Values(AmountCase{"NegativeShip", "-0.01,0,0",
                                 "a quote with a negative price was refused"},
                      AmountCase{"NotANumberInsurance", "1,nan,0",
                                 "a quote with a price that is not a number was refused"},
                      AmountCase{"InfiniteExtras", "1,0,inf",
                                 "a quote with a price that is not a number was refused"},
                      AmountCase{"NegativeInfinity", "-inf,0,0",
                                 "a quote with a price that is not a number was refused"},
                      AmountCase{"OverAMillion", "1000000.01,0,0",
                                 "a quote with a price over 1 000 000 was refused"},
                      AmountCase{"AMillionAndZeroes", "1000000,0,0", ""}),
    [](const ::testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

TEST_F(QueryRunTest, RefusalsOfOneKindAreCountedInOneNote)
{
    m_folder.addScripted({QStringLiteral("Rogue")});
    // Three quotes are all refused: two negatives share one counted note, and the single NaN gets
    // its own singular note.
    m_folder.setScript("QUOTERA_TEST_AMOUNTS", "-1;-2;nan");
    ASSERT_EQ(startForm(completeForm()), QueryRun::StartResult::Started);
    finish();

    EXPECT_EQ(m_table.rowCount(), 0);
    ASSERT_EQ(m_run.outcomes().size(), 1u);
    EXPECT_EQ(m_run.outcomes()[0].detail,
              QStringLiteral("2 quotes with a negative price were refused; a quote with a price "
                             "that is not a number was refused"));
}

// A field without its terminator is read to its end and no further: the next field's bytes never
// join it.
TEST_F(QueryRunTest, UnterminatedTextsAreCutAtTheirFieldsEnd)
{
    m_folder.addScripted({QStringLiteral("Alpha")});
    m_folder.setScript("QUOTERA_TEST_QUOTES", "1");
    // The module fills its text fields right to the end, leaving no terminator.
    m_folder.setScript("QUOTERA_TEST_UNTERMINATED", "1");
    ASSERT_EQ(startForm(completeForm()), QueryRun::StartResult::Started);
    finish();

    ASSERT_EQ(m_table.rowCount(), 1);
    // The service name stops at the end of its field. Without that cut, the bytes of the next
    // field, the 'T's of the time, would join it.
    EXPECT_EQ(m_table.cellText(0, ResultRow::ServiceColumn), QString(32, QLatin1Char('S')));
    EXPECT_EQ(m_table.cellText(0, ResultRow::TimeColumn), QString(32, QLatin1Char('T')));
}

TEST_F(QueryRunTest, CallbackOutsideAWorkerAddsNothing)
{
    RateQuery record;
    SetQuoteText(record.quote.serviceName, "Stray");
    // Called from the test thread, not from a module worker, so it adds nothing and returns 0, for
    // a null record as well.
    EXPECT_EQ(QueryRun::quoteCallback(&record), 0);
    EXPECT_EQ(QueryRun::quoteCallback(nullptr), 0);
    EXPECT_EQ(m_table.rowCount(), 0);
}

} // namespace
