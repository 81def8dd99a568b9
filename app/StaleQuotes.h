#pragma once

#include "app/ShipmentForm.h"
#include "query/ModuleOutcome.h"

#include <QDateTime>
#include <QObject>
#include <QPalette>

#include <optional>
#include <vector>

class QAbstractItemView;
class ResultsModel;
class StatusLine;

// Tells when the table's quotes no longer fit the form: once a box, the country or the
// direction differs from what the latest run asked for, the rows turn grey and the status line
// says so, until the next run or until the form is put back as it was. Changes made during a run
// count once it has ended.
class StaleQuotes : public QObject
{
public:
    static const QString kMessage;

    StaleQuotes(const ShipmentControls& controls, ShipmentForm& form, ResultsModel& model,
                QAbstractItemView& table, StatusLine& status, QObject* parent);

    void runStarted();
    void runEnded(const std::vector<ModuleOutcome>& outcomes);

    bool isStale() const { return m_stale; }
    // When the latest run started; invalid before the first.
    QDateTime quotedAt() const { return m_quotedAt; }

private:
    void check();
    void setStale(bool stale);

    ShipmentForm& m_form;
    ResultsModel& m_model;
    QAbstractItemView& m_table;
    StatusLine& m_status;
    QPalette m_normalPalette;
    std::optional<ShipmentForm::Snapshot> m_quoted;
    std::vector<ModuleOutcome> m_outcomes;
    QDateTime m_quotedAt;
    bool m_running = false;
    bool m_stale = false;
};
