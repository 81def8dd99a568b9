#pragma once

#include "query/ModuleOutcome.h"

#include <QString>
#include <QStringList>

#include <vector>

// What each module did in a run, in words: the same text for the window's status line and its
// tooltip and for the command line's --verbose, so no front end drops a reason.
class OutcomeText
{
public:
    // Everything known about one module: "Posterna: 0 quotes, QueryShipRate returned 1 (timed
    // out after 30 s)".
    static QString fullLine(const ModuleOutcome& outcome);
    // A few words, and a short reason in plain words whenever there is one, so that the status
    // line need not cut a reason: "Parcelon: 6 quotes", "Posterna: no answer (timed out)",
    // "Posterna: not finished, 2 quotes". The whole reason is in the other lines.
    static QString shortLine(const ModuleOutcome& outcome);
    // A module's note in a few plain words: "timed out", "not reached"; a part not known here as
    // it stands when it is short, else "see the details".
    static QString shortReason(const QString& reason);
    // Everything known about one module in a shop owner's words, without the program's inner
    // names: "Posterna: no quotes (timed out after 30 s)".
    static QString plainLine(const ModuleOutcome& outcome);
    // The short lines of every module, joined by " · ", after "Cancelled" when the run was
    // cancelled before some module had finished; empty when no module file was found.
    static QString statusLine(const std::vector<ModuleOutcome>& outcomes);
    // The short lines, one for each module, for fitting into a line of limited width.
    static QStringList statusEntries(const std::vector<ModuleOutcome>& outcomes);
    // The full lines, one per module, joined by line breaks.
    static QString details(const std::vector<ModuleOutcome>& outcomes);
    // The plain lines, one per module, joined by line breaks.
    static QString plainDetails(const std::vector<ModuleOutcome>& outcomes);
};
