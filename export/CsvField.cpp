#include "export/CsvField.h"

#include "record/CarrierText.h"

namespace {

// What a spreadsheet takes as the start of a formula, the blanks it skips before one included.
bool startsAsFormula(const QString& text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front());
}

QString quotedWhenNeeded(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

} // namespace

QString CsvField::text(const QString& text)
{
    QString field = CarrierText::blanked(text);
    if (startsAsFormula(text))
        field.prepend(QLatin1Char('\''));
    return quotedWhenNeeded(field);
}
