#pragma once

#include "query/ModuleOutcome.h"

#include <QLabel>

#include <vector>

class QToolButton;

// The line under the window that says what each carrier module did in the latest run, so an
// empty table never comes without a reason. Too long for its width, it shortens the middle of
// its longest entry and never leaves a carrier out; what every module did, in full, is its
// tooltip.
class StatusLine : public QLabel
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    // asked: the carriers taking part; answered: those that have finished.
    void showRunning(int answered = 0, int asked = 0);
    void showOutcomes(const std::vector<ModuleOutcome>& outcomes);
    // Any other news: a grab, a form that cannot be sent. The tooltip is the whole text.
    void showMessage(const QString& text);
    // The "Undo" button at the line's right end.
    void offerUndo(bool offered);
    // A line about this run that is not a module's (a named parcel that was not stored), put
    // before whatever the line says until it is replaced; empty for none.
    void setNotice(const QString& notice);

    // The whole text, before it is shortened to fit the line.
    QString fullText() const { return m_fullText; }

signals:
    void undoRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setEntries(const QStringList& entries, const QString& toolTip);
    void fitText();

    QStringList m_shownEntries;
    QString m_shownToolTip;
    QString m_notice;
    QStringList m_entries;
    QString m_fullText;
    QToolButton* m_undo = nullptr;
};
