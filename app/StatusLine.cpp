/*
 * A label that shows one status line: entries joined by a middle dot, shortened to the label's
 * width, with an optional Undo tool button docked at its right end. Each show method builds a list
 * of entries and a tooltip and passes them to setEntries. setEntries stores them, puts the current
 * notice in front and calls fitText. fitText runs again on every resize and whenever the button
 * appears or goes, so the text always leaves the button its room. The notice is kept apart from
 * the entries, so setNotice can redraw the last entries without the caller passing them again.
 */
#include "app/StatusLine.h"

#include "app/LineFit.h"
#include "app/PlainToolTip.h"
#include "locations/DataLocations.h"
#include "query/OutcomeText.h"

#include <QToolButton>

namespace {

// Goes between entries both in the full text and in the text fitted to the width.
const QString kSeparator = QStringLiteral(" \u00b7 ");

} // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Plain text, so a carrier's text or a message is never read as rich-text markup.
    setTextFormat(Qt::PlainText);
    setIndent(4);
    setAccessibleName(QStringLiteral("Status"));
    // The button is a child of the label with no layout; fitText places it by hand, and it stays
    // hidden until offerUndo(true).
    m_undo = new QToolButton(this);
    m_undo->setObjectName(QStringLiteral("grabUndo"));
    m_undo->setText(QStringLiteral("Undo"));
    m_undo->setAccessibleName(QStringLiteral("Undo the clipboard grab"));
    m_undo->setToolTip(QStringLiteral("Puts the form back as it was before the clipboard grab "
                                      "(Ctrl+Z)"));
    m_undo->setAutoRaise(true);
    m_undo->hide();
    // A click is passed on as the label's own undoRequested signal.
    connect(m_undo, &QToolButton::clicked, this, &StatusLine::undoRequested);
}

void StatusLine::showRunning(int answered, int asked)
{
    // showRunning(2, 5) reads "… 2 of 5 carriers answered"; with asked 0, as in the defaults, only
    // the first phrase is shown, never "0 of 0".
    const QString text =
        asked > 0 ? QStringLiteral("Asking the carriers\u2026 %1 of %2 carriers answered")
                        .arg(answered)
                        .arg(asked)
                  : QStringLiteral("Asking the carriers\u2026");
    setEntries({text}, QString());
}

void StatusLine::showOutcomes(const std::vector<ModuleOutcome>& outcomes)
{
    // No outcomes means no module was loaded; the tooltip then lists the folders that were
    // searched, separated by commas.
    if (outcomes.empty()) {
        setEntries({QStringLiteral("No carrier module (*.rqm) found")},
                   QStringLiteral("Looked in: ") +
                       DataLocations::ofThisProgram().moduleFolders().join(QStringLiteral(", ")));
        return;
    }
    setEntries(OutcomeText::statusEntries(outcomes), OutcomeText::plainDetails(outcomes));
}

void StatusLine::showMessage(const QString& text)
{
    // The message is also the tooltip, so a shortened message can still be read in full.
    setEntries({text}, text);
}

void StatusLine::offerUndo(bool offered)
{
    m_undo->setVisible(offered);
    // Showing or hiding the button changes the room left for the text, so the text is fitted
    // again.
    fitText();
}

void StatusLine::setNotice(const QString& notice)
{
    m_notice = notice;
    // The stored entries do not include the notice, so the new notice replaces the old one and is
    // never put in front twice.
    setEntries(m_shownEntries, m_shownToolTip);
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitText();
}

void StatusLine::setEntries(const QStringList& entries, const QString& toolTip)
{
    // m_shownEntries and m_shownToolTip keep the caller's values without the notice; m_entries is
    // the list that is actually shown.
    m_shownEntries = entries;
    m_shownToolTip = toolTip;
    m_entries = entries;
    QString fullToolTip = toolTip;
    if (!m_notice.isEmpty()) {
        // The notice is non-empty here, so at(0) is valid; "parcel not stored" becomes "Parcel not
        // stored.".
        const QString notice = m_notice.at(0).toUpper() + m_notice.mid(1) + QLatin1Char('.');
        m_entries.prepend(notice);
        // The notice stands on its own line above the caller's tooltip, or alone when the caller
        // gave none.
        fullToolTip = toolTip.isEmpty() ? notice : notice + QLatin1Char('\n') + toolTip;
    }
    m_fullText = m_entries.join(kSeparator);
    setToolTip(PlainToolTip::of(fullToolTip));
    // The accessible description gets the caller's tooltip without the notice.
    setAccessibleDescription(toolTip);
    fitText();
}

void StatusLine::fitText()
{
    const QRect inside = contentsRect();
    int buttonRoom = 0;
    // isHidden reads the button's own flag, so this works even before the label itself has been
    // shown.
    if (!m_undo->isHidden()) {
        // The button takes its preferred width and the whole inside height, flush right: with the
        // inside at x 0 to 199 and a width of 40, it starts at x 160.
        const QSize button(m_undo->sizeHint().width(), inside.height());
        m_undo->setGeometry(
            QRect(QPoint(inside.right() + 1 - button.width(), inside.top()), button));
        buttonRoom = button.width();
    }
    // Inside width 300, button 40, margin 0 and indent 4 give room 300 - 40 - 8 = 252; the result
    // is never below 0.
    const int room = qMax(inside.width() - buttonRoom - 2 * (margin() + indent()), 0);
    const QFontMetrics metrics = fontMetrics();
    const QString fitted =
        LineFit::fitted(m_entries, kSeparator, room, [&metrics](const QString& text) {
            return metrics.horizontalAdvance(text);
        });
    // Only a room too small for every carrier's name cuts the line at its end.
    setText(metrics.elidedText(fitted, Qt::ElideRight, room));
}
