// What each module did, in the words every front end shows: no reason the host or the module
// gave may be lost on the way.
#include "query/OutcomeText.h"

#include <gtest/gtest.h>

namespace {

// Builds the outcome of a module that ran, leaving status, finished and cancelled at their
// defaults; skipped below overrides the status.
ModuleOutcome ran(const char* title, int quotes, std::int32_t result, const char* detail = "",
                  const char* note = "")
{
    ModuleOutcome outcome;
    outcome.fileTitle = QString::fromUtf8(title);
    outcome.quoteCount = quotes;
    outcome.result = result;
    outcome.detail = QString::fromUtf8(detail);
    outcome.note = QString::fromUtf8(note);
    return outcome;
}

// A skipped module has no quotes and result 0; only its status and detail say why.
ModuleOutcome skipped(const char* title, ModuleOutcome::Status status, const char* detail = "")
{
    ModuleOutcome outcome = ran(title, 0, 0, detail);
    outcome.status = status;
    return outcome;
}

struct OutcomeCase
{
    const char* what;
    ModuleOutcome outcome;
    const char* fullLine;
    const char* shortLine;
};

// Worked cases: one quote is singular. A detail goes in parentheses on the full line but becomes
// words on the short one, such as "module failed", or "see the details" for an unknown reason. A
// note comes before a detail, joined by "; ", and each becomes its own words, joined by a comma. A
// note shows even beside quotes. A missing QueryShipRate reads as "not loadable" in short form.
const OutcomeCase kCases[] = {
    {"quotes", ran("Parcelon", 6, 0), "Parcelon: 6 quotes, QueryShipRate returned 0",
     "Parcelon: 6 quotes"},
    {"one quote", ran("Parcelon", 1, 0), "Parcelon: 1 quote, QueryShipRate returned 0",
     "Parcelon: 1 quote"},
    {"threw", ran("Thrower", 0, 0, "QueryShipRate threw an exception"),
     "Thrower: 0 quotes, QueryShipRate returned 0 (QueryShipRate threw an exception)",
     "Thrower: no answer (module failed)"},
    // What the query run keeps when no thread could be started for the module.
    {"thread failed", ran("Posterna", 0, 0, "Resource temporarily unavailable"),
     "Posterna: 0 quotes, QueryShipRate returned 0 (Resource temporarily unavailable)",
     "Posterna: no answer (see the details)"},
    {"note", ran("Posterna", 0, 1, "", "timed out after 30 s"),
     "Posterna: 0 quotes, QueryShipRate returned 1 (timed out after 30 s)",
     "Posterna: no answer (timed out)"},
    {"note beside quotes", ran("Posterna", 4, 0, "", "insurance unknown: Priority Mail"),
     "Posterna: 4 quotes, QueryShipRate returned 0 (insurance unknown: Priority Mail)",
     "Posterna: 4 quotes (insurance unknown)"},
    {"note and detail", ran("Odd", 0, 2, "QueryShipRate threw an exception", "HTTP status 500"),
     "Odd: 0 quotes, QueryShipRate returned 2 (HTTP status 500; QueryShipRate threw an exception)",
     "Odd: no answer (carrier's page failed, module failed)"},
    {"disabled", skipped("Posterna", ModuleOutcome::Status::Disabled),
     "Posterna: took no part: disabled in its settings (\"Enabled\" is 0)", "Posterna: disabled"},
    {"not loadable", skipped("broken", ModuleOutcome::Status::NotLoadable, "not an ELF file"),
     "broken: took no part: could not be loaded (not an ELF file)", "broken: not loadable"},
    {"no QueryShipRate", skipped("NoQuery", ModuleOutcome::Status::NoQueryShipRate),
     "NoQuery: took no part: it has no QueryShipRate export", "NoQuery: not loadable"},
};

// SCOPED_TRACE names the failing case by its what.
TEST(OutcomeText, EveryReasonReachesBothLines)
{
    for (const OutcomeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OutcomeText::fullLine(c.outcome).toStdString(), c.fullLine);
        EXPECT_EQ(OutcomeText::shortLine(c.outcome).toStdString(), c.shortLine);
    }
}

// The status line says a reason in a few whole words; the tooltip and --verbose say it whole.
TEST(OutcomeText, ShortReasonsArePlainWordsForEveryKnownReason)
{
    // Known reasons map to fixed words; a reason of parts joined by "; " maps part by part, and a
    // repeated part comes out once. A short unknown reason stays as it is, a long one becomes "see
    // the details", and empty stays empty.
    const struct
    {
        const char* reason;
        const char* words;
    } cases[] = {
        {"the carrier does not serve this route", "does not serve this route"},
        {"the host setting RateHost is not a valid host", "address setting not valid"},
        {"timed out after 30 s waiting for rates.parcelon.example", "timed out"},
        {"lookup stopped at its limit of 120 s, waiting for x", "timed out"},
        {"no connection to rates.parcelon.example (host not found)", "not reached"},
        {"the certificate of 127.0.0.1 could not be verified", "certificate refused"},
        {"HTTP status 500 from 127.0.0.1:9; no rates on the page from 127.0.0.1:9",
         "carrier's page failed, no rates for this parcel"},
        {"timed out after 3 s; timed out after 3 s", "timed out"},
        {"ground.csv: no zone for Mexico", "ground.csv: no zone for Mexico"},
        {"no rate sheets (*.csv) in /home/shop/.local/share/Kelvane Software/Quotera/ratesheets",
         "no rate sheets"},
        {"a reason of the module's own, too long for the status line as it stands",
         "see the details"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutcomeText::shortReason(QString::fromUtf8(c.reason)).toStdString(), c.words)
            << c.reason;
}

TEST(OutcomeText, StatusLineAndDetailsHoldEveryModuleInOrder)
{
    // Both texts keep the vector's order. The status line joins short lines with " · " (U+00B7),
    // and the details join full lines with newlines. A NotLoadable outcome without detail gets no
    // parentheses.
    const std::vector<ModuleOutcome> outcomes = {
        skipped("broken", ModuleOutcome::Status::NotLoadable),
        ran("Posterna", 0, 1, "", "no connection to 127.0.0.1:9"), ran("Parcelon", 2, 0)};
    EXPECT_EQ(OutcomeText::statusLine(outcomes),
              QStringLiteral("broken: not loadable \u00b7 Posterna: no answer (not reached) "
                             "\u00b7 Parcelon: 2 quotes"));
    EXPECT_EQ(OutcomeText::details(outcomes),
              QStringLiteral("broken: took no part: could not be loaded\n"
                             "Posterna: 0 quotes, QueryShipRate returned 1 (no connection to "
                             "127.0.0.1:9)\n"
                             "Parcelon: 2 quotes, QueryShipRate returned 0"));
    // No outcomes give empty text, with no separator or heading.
    EXPECT_TRUE(OutcomeText::statusLine({}).isEmpty());
    EXPECT_TRUE(OutcomeText::details({}).isEmpty());
}

// Sets finished as well, yet the texts still say "not finished", so the cancelled flag decides.
ModuleOutcome cancelled(const char* title, int quotes)
{
    ModuleOutcome outcome = ran(title, quotes, 0);
    outcome.finished = true;
    outcome.cancelled = true;
    return outcome;
}

// The window's tooltip: the same facts without the program's inner names.
TEST(OutcomeText, PlainLinesSayEveryOutcomeWithoutInnerNames)
{
    // Each case is one kind of outcome in plain words; result 1 with no note reads as the carrier
    // offering nothing.
    const struct
    {
        ModuleOutcome outcome;
        const char* plain;
    } cases[] = {
        {ran("Parcelon", 6, 0), "Parcelon: 6 quotes"},
        {ran("Posterna", 0, 1, "", "timed out after 30 s"),
         "Posterna: no quotes (timed out after 30 s)"},
        {ran("Posterna", 0, 1), "Posterna: no quotes: the carrier offers nothing for this parcel"},
        {ran("Posterna", 4, 0, "", "insurance unknown: Priority Mail"),
         "Posterna: 4 quotes (insurance unknown: Priority Mail)"},
        {cancelled("Posterna", 2),
         "Posterna: stopped by Cancel before it had finished; 2 quotes came in"},
        {skipped("Posterna", ModuleOutcome::Status::Disabled),
         "Posterna: switched off in its settings, so it was not asked"},
        {skipped("broken", ModuleOutcome::Status::NotLoadable, "not an ELF file"),
         "broken: not asked: the file is not a carrier module this program can use (not an ELF "
         "file)"},
        {skipped("NoQuery", ModuleOutcome::Status::NoQueryShipRate),
         "NoQuery: not asked: the file is not a carrier module this program can use"},
    };
    for (const auto& c : cases) {
        const QString plain = OutcomeText::plainLine(c.outcome);
        EXPECT_EQ(plain.toStdString(), c.plain);
        // No plain line may name the export, whatever the outcome.
        EXPECT_FALSE(plain.contains(QStringLiteral("QueryShipRate")));
    }
}

TEST(OutcomeText, ACancelledRunSaysSoAndNamesTheModulesThatHadNotFinished)
{
    ModuleOutcome done = ran("Parcelon", 6, 0);
    done.finished = true;
    const std::vector<ModuleOutcome> outcomes = {cancelled("Posterna", 2), done};
    // Cancelled leads the status line as soon as one outcome was cancelled, and finished modules
    // keep their usual short line.
    EXPECT_EQ(OutcomeText::statusLine(outcomes),
              QStringLiteral("Cancelled \u00b7 Posterna: not finished, 2 quotes \u00b7 Parcelon: 6 "
                             "quotes"));
    EXPECT_EQ(
        OutcomeText::fullLine(outcomes.front()),
        QStringLiteral("Posterna: 2 quotes, QueryShipRate returned 0 (cancelled before it had "
                       "finished)"));
    // Without a cancelled outcome the prefix is absent, even for a finished module.
    EXPECT_FALSE(OutcomeText::statusLine({done}).startsWith(QStringLiteral("Cancelled")));
}

} // namespace
