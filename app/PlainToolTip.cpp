/*
 * Escapes the text into a paragraph that keeps its blanks and line breaks.
 */
#include "app/PlainToolTip.h"

QString PlainToolTip::of(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}
