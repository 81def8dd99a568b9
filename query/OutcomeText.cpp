/*
 * Turns each module's ModuleOutcome into text at three depths: the full line with the
 * QueryShipRate result and the whole reason, the short status-line words, and the plain line for
 * users. A reason is the module's note, then the host's detail, joined by "; ". The short form
 * splits that reason on the same separator and maps each part through kShortReasons. The list
 * functions build one line per outcome and join them in the outcomes' order. A cancelled flag only
 * counts for a module whose status is Ran.
 */
#include "query/OutcomeText.h"

#include <QStringList>

#include <algorithm>

namespace {

// Adds the reason in parentheses only when there is one, e.g. "no quotes" with "timed out" gives
// "no quotes (timed out)".
QString withReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral(" (") + reason + QLatin1Char(')');
}

// The module's own note says most; the host's detail (an exception, a thread that would not
// start) is added when there is one.
QString reasonOf(const ModuleOutcome& outcome)
{
    // When both are empty the result is empty, which plainLine takes to mean the carrier offered
    // nothing.
    QStringList reasons;
    if (!outcome.note.isEmpty())
        reasons << outcome.note;
    if (!outcome.detail.isEmpty())
        reasons << outcome.detail;
    return reasons.join(QStringLiteral("; "));
}

// Put in front of any other reason in the full line, so it is the first thing read.
const QString kCancelled = QStringLiteral("cancelled before it had finished");

// What a reason begins with or holds, and the few words the status line says for it; the first
// that fits wins.
struct ShortReason
{
    const char* found;
    const char* words;
};

// Searched in order for each part; the match is a case-sensitive substring anywhere in the part.
// Several entries give the same words, and addShortWords drops the repeats.
const ShortReason kShortReasons[] = {
    {"does not serve this route", "does not serve this route"},
    {"is not a valid host", "address setting not valid"},
    {"timed out", "timed out"},
    {"lookup stopped at its limit", "timed out"},
    {"no connection to the proxy", "proxy not reached"},
    {"certificate", "certificate refused"},
    {"no secure connection", "not reached"},
    {"no connection to", "not reached"},
    {"broke off", "connection broke off"},
    {"redirect", "redirect refused"},
    {"HTTP status", "carrier's page failed"},
    {"empty page", "empty page"},
    {"no page from", "no page"},
    {"insurance unknown", "insurance unknown"},
    {"no rates on the page", "no rates for this parcel"},
    {"no Global Priority envelope", "no envelope: parcel too big"},
    {"no rate sheets", "no rate sheets"},
    {"exception", "module failed"},
    {"broke off inside the module", "module failed"},
};

// A module's own note is written for the user: a part of it not known here is kept when it is
// short enough for the status line ("ground.csv: no zone for Mexico"). The host's detail is the
// system's words ("Resource temporarily unavailable") and is only ever pointed to.
enum class UnknownPart
{
    KeptWhenShort,
    PointedTo
};

// Counted in QString characters; an unknown note part of 48 or fewer is shown whole, a longer one
// becomes "see the details".
constexpr int kLongestWholePart = 48;

void addShortWords(const QString& reason, UnknownPart unknown, QStringList* words)
{
    // Splits on the separator reasonOf and the worker use to join, so an empty reason adds no
    // words at all.
    for (const QString& part : reason.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        // Only a default: a known phrase below replaces it, even for a long part or a part of the
        // host's detail.
        QString shortPart =
            unknown == UnknownPart::KeptWhenShort && part.size() <= kLongestWholePart
                ? part
                : QStringLiteral("see the details");
        for (const ShortReason& known : kShortReasons) {
            if (part.contains(QLatin1String(known.found))) {
                shortPart = QLatin1String(known.words);
                break;
            }
        }
        // Two parts that both time out give one "timed out", not two.
        if (!words->contains(shortPart))
            *words << shortPart;
    }
}

// The note's short words, then the detail's.
QString shortReasonOf(const ModuleOutcome& outcome)
{
    QStringList words;
    // Note words come first, and they keep short unknown parts; detail words only point to the
    // details.
    addShortWords(outcome.note, UnknownPart::KeptWhenShort, &words);
    addShortWords(outcome.detail, UnknownPart::PointedTo, &words);
    return words.join(QStringLiteral(", "));
}

bool wasCancelled(const ModuleOutcome& outcome)
{
    // The flag is ignored for modules that never ran, so they never make a run count as cancelled.
    return outcome.status == ModuleOutcome::Status::Ran && outcome.cancelled;
}

QString quoteCountText(int count)
{
    return count == 1 ? QStringLiteral("1 quote") : QStringLiteral("%1 quotes").arg(count);
}

// Ran yields an empty string here, and the caller builds that text itself.
QString skippedText(const ModuleOutcome& outcome)
{
    switch (outcome.status) {
    case ModuleOutcome::Status::Disabled:
        return QStringLiteral("took no part: disabled in its settings (\"Enabled\" is 0)");
    case ModuleOutcome::Status::NotLoadable:
        return withReason(QStringLiteral("took no part: could not be loaded"), outcome.detail);
    case ModuleOutcome::Status::NoQueryShipRate:
        return QStringLiteral("took no part: it has no QueryShipRate export");
    case ModuleOutcome::Status::Ran:
        break;
    }
    return QString();
}

} // namespace

QString OutcomeText::fullLine(const ModuleOutcome& outcome)
{
    QString what = skippedText(outcome);
    // E.g. cancelled, 0 quotes, result 1, note "timed out after 30 s": "0 quotes, QueryShipRate
    // returned 1 (cancelled before it had finished; timed out after 30 s)".
    if (outcome.status == ModuleOutcome::Status::Ran) {
        QString reason = reasonOf(outcome);
        if (wasCancelled(outcome))
            reason = reason.isEmpty() ? kCancelled : kCancelled + QStringLiteral("; ") + reason;
        what = withReason(quoteCountText(outcome.quoteCount) +
                              QStringLiteral(", QueryShipRate returned %1").arg(outcome.result),
                          reason);
    }
    return outcome.fileTitle + QStringLiteral(": ") + what;
}

// Treats any given reason as a module's note, so an unknown part of 48 characters or fewer is kept
// as it stands.
QString OutcomeText::shortReason(const QString& reason)
{
    QStringList words;
    addShortWords(reason, UnknownPart::KeptWhenShort, &words);
    return words.join(QStringLiteral(", "));
}

QString OutcomeText::shortLine(const ModuleOutcome& outcome)
{
    QString what;
    switch (outcome.status) {
    case ModuleOutcome::Status::Ran:
        if (wasCancelled(outcome)) {
            // A cancelled module's reason is left out of its short line; the full and plain lines
            // keep it.
            what = QStringLiteral("not finished, ") + quoteCountText(outcome.quoteCount);
            break;
        }
        // A note can matter beside quotes too: it names a service whose insurance is unknown.
        what = withReason(outcome.quoteCount > 0 ? quoteCountText(outcome.quoteCount)
                                                 : QStringLiteral("no answer"),
                          shortReasonOf(outcome));
        break;
    case ModuleOutcome::Status::Disabled:
        what = QStringLiteral("disabled");
        break;
    case ModuleOutcome::Status::NotLoadable:
    case ModuleOutcome::Status::NoQueryShipRate:
        what = QStringLiteral("not loadable");
        break;
    }
    return outcome.fileTitle + QStringLiteral(": ") + what;
}

QString OutcomeText::plainLine(const ModuleOutcome& outcome)
{
    QString what;
    switch (outcome.status) {
    case ModuleOutcome::Status::Ran:
        if (wasCancelled(outcome))
            what = QStringLiteral("stopped by Cancel before it had finished; %1 came in")
                       .arg(quoteCountText(outcome.quoteCount));
        else if (outcome.quoteCount > 0)
            what = withReason(quoteCountText(outcome.quoteCount), reasonOf(outcome));
        else if (reasonOf(outcome).isEmpty())
            what = QStringLiteral("no quotes: the carrier offers nothing for this parcel");
        else
            what = withReason(QStringLiteral("no quotes"), reasonOf(outcome));
        break;
    case ModuleOutcome::Status::Disabled:
        what = QStringLiteral("switched off in its settings, so it was not asked");
        break;
    case ModuleOutcome::Status::NotLoadable:
    case ModuleOutcome::Status::NoQueryShipRate:
        // The detail is shown only when not empty.
        what = withReason(QStringLiteral("not asked: the file is not a carrier module this "
                                         "program can use"),
                          outcome.detail);
        break;
    }
    return outcome.fileTitle + QStringLiteral(": ") + what;
}

QStringList OutcomeText::statusEntries(const std::vector<ModuleOutcome>& outcomes)
{
    QStringList entries;
    for (const ModuleOutcome& outcome : outcomes)
        entries << shortLine(outcome);
    // "Cancelled" goes first and only once, however many modules were cut short; with no outcomes
    // the list stays empty.
    if (std::any_of(outcomes.begin(), outcomes.end(), wasCancelled))
        entries.prepend(QStringLiteral("Cancelled"));
    return entries;
}

QString OutcomeText::statusLine(const std::vector<ModuleOutcome>& outcomes)
{
    return statusEntries(outcomes).join(QStringLiteral(" \u00b7 "));
}

QString OutcomeText::details(const std::vector<ModuleOutcome>& outcomes)
{
    QStringList lines;
    for (const ModuleOutcome& outcome : outcomes)
        lines << fullLine(outcome);
    // Lines end without a trailing line break.
    return lines.join(QLatin1Char('\n'));
}

QString OutcomeText::plainDetails(const std::vector<ModuleOutcome>& outcomes)
{
    QStringList lines;
    for (const ModuleOutcome& outcome : outcomes)
        lines << plainLine(outcome);
    return lines.join(QLatin1Char('\n'));
}
