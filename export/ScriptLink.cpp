/*
 * Rearranges the link by plain string search, without parsing the address.
 */
#include "export/ScriptLink.h"

QString ScriptLink(const QString& queryLink, const QString& toPostCode)
{
    if (queryLink.isEmpty() || toPostCode.isEmpty())
        return queryLink;
    const qsizetype code = queryLink.indexOf(toPostCode);
    if (code < 0)
        return queryLink;
    const qsizetype parameter = queryLink.lastIndexOf(QLatin1Char('&'), code);
    if (parameter < 0)
        return queryLink;
    // For "a?x=1&DZ=90210&w=2" with "90210", this gives "a?x=1" + "&w=2" + "&DZ=", which is
    // "a?x=1&w=2&DZ=".
    return queryLink.left(parameter) + queryLink.mid(code + toPostCode.size()) +
           queryLink.mid(parameter, code - parameter);
}
