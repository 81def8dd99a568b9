#include "query/OutcomeText.h"

#include <QStringList>

namespace {

QString withReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral(" (") + reason + QLatin1Char(')');
}

// The module's own note says most; the host's detail (an exception, a thread that would not
// start) is added when there is one.
QString reasonOf(const ModuleOutcome& outcome)
{
    QStringList reasons;
    if (!outcome.note.isEmpty())
        reasons << outcome.note;
    if (!outcome.detail.isEmpty())
        reasons << outcome.detail;
    return reasons.join(QStringLiteral("; "));
}

QString quoteCountText(int count)
{
    return count == 1 ? QStringLiteral("1 quote") : QStringLiteral("%1 quotes").arg(count);
}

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
    if (outcome.status == ModuleOutcome::Status::Ran)
        what = withReason(quoteCountText(outcome.quoteCount) +
                              QStringLiteral(", QueryShipRate returned %1").arg(outcome.result),
                          reasonOf(outcome));
    return outcome.fileTitle + QStringLiteral(": ") + what;
}

QString OutcomeText::shortLine(const ModuleOutcome& outcome)
{
    QString what;
    switch (outcome.status) {
    case ModuleOutcome::Status::Ran:
        // A note can matter beside quotes too: it names a service whose insurance is unknown.
        what = withReason(outcome.quoteCount > 0 ? quoteCountText(outcome.quoteCount)
                                                 : QStringLiteral("no answer"),
                          reasonOf(outcome));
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

QString OutcomeText::statusLine(const std::vector<ModuleOutcome>& outcomes)
{
    QStringList lines;
    for (const ModuleOutcome& outcome : outcomes)
        lines << shortLine(outcome);
    return lines.join(QStringLiteral(" \u00b7 "));
}

QString OutcomeText::details(const std::vector<ModuleOutcome>& outcomes)
{
    QStringList lines;
    for (const ModuleOutcome& outcome : outcomes)
        lines << fullLine(outcome);
    return lines.join(QLatin1Char('\n'));
}
