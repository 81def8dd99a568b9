#pragma once

#include "query/ModuleOutcome.h"

#include <QLabel>

#include <vector>

// The line under the window that says what each carrier module did in the latest run, so an
// empty table never comes without a reason. The full wording of every module is its tooltip.
class StatusLine : public QLabel
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    void showRunning();
    void showOutcomes(const std::vector<ModuleOutcome>& outcomes);
    // A line about this run that is not a module's (a named parcel that was not stored), put
    // before whatever the line says until it is replaced; empty for none.
    void setNotice(const QString& notice);

    // The whole text, before it is shortened to fit the line.
    QString fullText() const { return m_fullText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setFullText(const QString& text, const QString& toolTip);
    void fitText();

    QString m_fullText;
    QString m_shownText;
    QString m_shownToolTip;
    QString m_notice;
};
