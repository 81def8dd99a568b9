/*
 * Builds the status line from a grabbed form. Each box is trimmed and empty ones are dropped.
 * Weight and size get their units from the form's metric setting, and the parts are joined by
 * commas.
 */
#include "grab/GrabSummary.h"

#include <QStringList>

namespace {

QString filled(const std::optional<std::string>& box)
{
    // A box the grab left alone and one it emptied both give an empty string, so neither is named.
    return box ? QString::fromStdString(*box).trimmed() : QString();
}

QString weightText(const GrabbedForm& grabbed, bool metric)
{
    const QString weight = filled(grabbed.weight);
    if (metric)
        return weight.isEmpty() ? QString() : weight + QStringLiteral(" kg");
    const QString ounces = filled(grabbed.ounces);
    QStringList parts;
    if (!weight.isEmpty())
        parts << weight + QStringLiteral(" lb");
    // A zero ounce count is left out, so 3 lb 0 oz reads "3 lb".
    if (!ounces.isEmpty() && ounces != QStringLiteral("0"))
        parts << ounces + QStringLiteral(" oz");
    return parts.join(QLatin1Char(' '));
}

// In the order the grab reads a size ("14 x 10 x 6"), so the line echoes the copied text.
QString sizeText(const GrabbedForm& grabbed, bool metric)
{
    QStringList sides;
    for (const auto* side : {&grabbed.height, &grabbed.width, &grabbed.length}) {
        const QString text = filled(*side);
        if (!text.isEmpty())
            sides << text;
    }
    if (sides.isEmpty())
        return QString();
    return sides.join(QStringLiteral(" \u00d7 ")) +
           (metric ? QStringLiteral(" cm") : QStringLiteral(" in"));
}

} // namespace

QString GrabSummary::text(const GrabbedForm& grabbed, const QString& countryName, bool metric)
{
    QStringList parts;
    // The country is named only when the grab selected an entry; otherwise countryName is ignored.
    for (const QString& part :
         {grabbed.country ? countryName : QString(), filled(grabbed.postCode),
          weightText(grabbed, metric), sizeText(grabbed, metric), filled(grabbed.value)}) {
        if (!part.isEmpty())
            parts << part;
    }
    if (parts.isEmpty())
        return QStringLiteral("From the clipboard: nothing to fill in");
    return QStringLiteral("From the clipboard: ") + parts.join(QStringLiteral(", "));
}
