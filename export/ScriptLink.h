#pragma once

#include <QString>

// The calculator address for the web-shop form: the parameter that carries the destination
// postal code ("&DZ=90210") moves to the end of queryLink without its value ("...&DZ="), so the
// code a visitor types completes it. The first occurrence of toPostCode is the one moved. The
// link comes back unchanged when it is empty, when toPostCode is empty or not in it, and when
// no "&" stands at or before the code, since then there is no parameter to move.
QString ScriptLink(const QString& queryLink, const QString& toPostCode);
