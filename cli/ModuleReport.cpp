/*
 * Builds one line per module outcome: the module's file title, a colon, and then either its quote
 * count with QueryShipRate's return value, or the reason it took no part.
 */
#include "cli/ModuleReport.h"

namespace {

QString withDetail(const QString& text, const QString& detail)
{
    // The detail is added in parentheses only when there is one, as in "could not be loaded
    // (detail)".
    return detail.isEmpty() ? text : text + QStringLiteral(" (") + detail + QLatin1Char(')');
}

} // namespace

QString ModuleReport::line(const ModuleOutcome& outcome)
{
    QString what;
    switch (outcome.status) {
    case ModuleOutcome::Status::Ran:
        what = QStringLiteral("%1 quote(s), QueryShipRate returned %2")
                   .arg(outcome.quoteCount)
                   .arg(outcome.result);
        break;
    case ModuleOutcome::Status::Disabled:
        what = QStringLiteral("took no part: disabled in its settings (\"Enabled\" is 0)");
        break;
    case ModuleOutcome::Status::NotLoadable:
        what = withDetail(QStringLiteral("took no part: could not be loaded"), outcome.detail);
        break;
    case ModuleOutcome::Status::NoQueryShipRate:
        what = QStringLiteral("took no part: it has no QueryShipRate export");
        break;
    }
    return outcome.fileTitle + QStringLiteral(": ") + what;
}
