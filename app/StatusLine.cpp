#include "app/StatusLine.h"

#include "locations/DataLocations.h"
#include "query/OutcomeText.h"

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setIndent(4);
    setAccessibleName(QStringLiteral("Status"));
}

void StatusLine::showRunning()
{
    setFullText(QStringLiteral("Asking the carriers\u2026"), QString());
}

void StatusLine::showOutcomes(const std::vector<ModuleOutcome>& outcomes)
{
    if (outcomes.empty()) {
        setFullText(QStringLiteral("No carrier module (*.rqm) found"),
                    QStringLiteral("Looked in: ") +
                        DataLocations::ofThisProgram().moduleFolders().join(QStringLiteral(", ")));
        return;
    }
    setFullText(OutcomeText::statusLine(outcomes), OutcomeText::details(outcomes));
}

void StatusLine::setNotice(const QString& notice)
{
    m_notice = notice;
    setFullText(m_shownText, m_shownToolTip);
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitText();
}

void StatusLine::setFullText(const QString& text, const QString& toolTip)
{
    m_shownText = text;
    m_shownToolTip = toolTip;
    const auto withNotice = [this](const QString& line) {
        if (m_notice.isEmpty())
            return line;
        const QString notice = m_notice.at(0).toUpper() + m_notice.mid(1) + QLatin1Char('.');
        return line.isEmpty() ? notice : notice + QLatin1Char(' ') + line;
    };
    m_fullText = withNotice(text);
    setToolTip(withNotice(toolTip));
    setAccessibleDescription(toolTip);
    fitText();
}

void StatusLine::fitText()
{
    const int room = contentsRect().width() - 2 * (margin() + indent());
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, qMax(room, 0)));
}
